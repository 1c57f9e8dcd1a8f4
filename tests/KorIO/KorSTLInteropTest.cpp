// STL files made by other programs read as the independent checker reads
// them, and files we write read back by that checker.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "KorSTL.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Summary
{
    int triangles = 0;
    ON_3dPoint min, max;
};

Summary Summarise(const ON_ClassArray<ON_Mesh>& meshes)
{
    Summary s;
    bool first = true;
    for (int m = 0; m < meshes.Count(); ++m) {
        const ON_Mesh& mesh = meshes[m];
        s.triangles += mesh.FaceCount();
        for (int f = 0; f < mesh.FaceCount(); ++f) {
            for (int k = 0; k < 3; ++k) {
                const ON_3fPoint& p = mesh.m_V[mesh.m_F[f].vi[k]];
                for (int c = 0; c < 3; ++c) {
                    s.min[c] = first ? p[c] : std::min(s.min[c], double(p[c]));
                    s.max[c] = first ? p[c] : std::max(s.max[c], double(p[c]));
                }
                first = false;
            }
        }
    }
    return s;
}

// Exact to float precision: the checker prints ten significant digits.
void ExpectSameBox(const nlohmann::json& bbox, const Summary& s, const std::string& name)
{
    for (int c = 0; c < 3; ++c) {
        const double lo = bbox[0][c].get<double>(), hi = bbox[1][c].get<double>();
        EXPECT_NEAR(lo, s.min[c], 1e-6 * std::max(1.0, std::abs(lo))) << name << " axis " << c;
        EXPECT_NEAR(hi, s.max[c], 1e-6 * std::max(1.0, std::abs(hi))) << name << " axis " << c;
    }
}

TEST(KorSTLInterop, CorpusReadsAsTheCheckerReadsIt)
{
    KOR_REQUIRE_SHARED();
    // Files the checker refuses, and the facets we read from them on purpose.
    const std::map<std::string, int> refused = {
        // Blank lines inside its only facet shift the fixed six-line reading
        // of a facet, so that facet is left out.
        {"microstl/crazy_whitespace_ascii.stl", 0},
        {"microstl/incomplete_binary.stl", 5},               // 12 declared, 5 whole facets present
        {"microstl/incomplete_vertex_ascii.stl", 0},         // the only facet has a vertex with two numbers
        {"online3dviewer/single_triangle_no_normal.stl", 1}, // "facet" without "normal"
        {"stl_reader/missing_begin_face.stl", 1},            // the first facet has no "facet" line
    };
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kortest::SharedDir() / "corpus" / "stl")) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = fs::relative(entry.path(), kortest::SharedDir() / "corpus" / "stl").string();
        ++files;
        ON_ClassArray<ON_Mesh> meshes;
        ASSERT_EQ(1, KorSTL::STLToMesh(CString(entry.path().c_str()), meshes)) << name;
        const Summary ours = Summarise(meshes);

        const kortest::CommandResult checked = kortest::RunChecker("check_stl.py", entry.path());
        if (auto known = refused.find(name); known != refused.end()) {
            EXPECT_NE(0, checked.exitCode) << name << " is read by the checker now: " << checked.out;
            EXPECT_EQ(known->second, ours.triangles) << name;
            continue;
        }
        ASSERT_EQ(0, checked.exitCode) << name << ": " << checked.err;
        const auto summary = nlohmann::json::parse(checked.out);
        EXPECT_EQ(summary["triangles"].get<int>(), ours.triangles) << name;
        if (ours.triangles)
            ExpectSameBox(summary["bbox"], ours, name);
    }
    EXPECT_GT(files, 40);
}

TEST(KorSTLInterop, WrittenFilesReadByTheChecker)
{
    KOR_REQUIRE_SHARED();
    ON_ClassArray<ON_Mesh> source;
    ASSERT_EQ(1, KorSTL::STLToMesh(
                     CString((kortest::SharedDir() / "corpus/stl/trimesh/unit_sphere.STL").c_str()), source));
    const Summary expected = Summarise(source);
    ASSERT_EQ(1280, expected.triangles);

    kortest::ScratchDir dir;
    for (int binary : {0, 1}) {
        const auto path = dir / (binary ? "binary.stl" : "ascii.stl");
        ASSERT_EQ(1, KorSTL::MeshToSTL(source, CString(path.c_str()), binary));
        const kortest::CommandResult checked = kortest::RunChecker("check_stl.py", path, {"--strict"});
        ASSERT_EQ(0, checked.exitCode) << checked.out << checked.err;
        const auto summary = nlohmann::json::parse(checked.out);
        EXPECT_EQ(binary ? "binary" : "ascii", summary["encoding"].get<std::string>());
        EXPECT_EQ(expected.triangles, summary["triangles"].get<int>());
        EXPECT_TRUE(summary["closed"].get<bool>());
        EXPECT_EQ(0, summary["normals_mismatch"].get<int>());
        ExpectSameBox(summary["bbox"], expected, path.string());
    }
}

} // namespace
