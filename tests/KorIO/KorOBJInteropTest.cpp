// OBJ files made by other programs read with the faces and extent that the
// independent checker reports, and files we write read back by that checker.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "KorOBJ.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Runs check_obj.py on the file through RunChecker. Only on exit code 0 is stdout parsed as JSON.
// Any other exit records a non-fatal failure that carries the checker's stderr and returns a null
// json value, so the caller's later expectations fail for that file.
nlohmann::json Check(const fs::path& file)
{
    const kortest::CommandResult result = kortest::RunChecker("check_obj.py", file);
    EXPECT_EQ(0, result.exitCode) << file << ": " << result.err;
    return result.exitCode == 0 ? nlohmann::json::parse(result.out) : nlohmann::json();
}

// The checker's bbox is [[min x, y, z], [max x, y, z]]. Each bound is compared with the mesh's own
// box per axis, within 1e-5 scaled by max(1, |value|). For example, a bound of 250 allows 0.0025,
// while a bound of 0.3 allows 1e-5.
void ExpectSameBox(const nlohmann::json& bbox, const ON_Mesh& mesh, const std::string& name)
{
    double lo[3], hi[3];
    // An ASSERT in a void helper returns from this helper only, so the calling test carries on
    // with the next file.
    ASSERT_TRUE(mesh.GetBBox(lo, hi)) << name;
    for (int c = 0; c < 3; ++c) {
        const double a = bbox[0][c].get<double>(), b = bbox[1][c].get<double>();
        // The tolerance is relative because the mesh keeps its vertices as floats, which lose
        // digits that the checker, reading the text, keeps.
        EXPECT_NEAR(a, lo[c], 1e-5 * std::max(1.0, std::abs(a))) << name << " axis " << c;
        EXPECT_NEAR(b, hi[c], 1e-5 * std::max(1.0, std::abs(b))) << name << " axis " << c;
    }
}

// A std::map iterates in name order, not in the order listed, so the first failing file in
// alphabetical order is the one that stops the test.
TEST(KorOBJInterop, CorpusFacesAsTheCheckerReadsThem)
{
    KOR_REQUIRE_SHARED();
    // Files of triangles and quads with absolute vertex numbers, and the
    // faces that are degenerate (repeated corner points) and dropped here.
    const std::map<std::string, int> files = {
        {"assimp/WusonOBJ.obj", 0},
        {"assimp/box.obj", 0},
        {"assimp/cube_usemtl.obj", 0},
        {"assimp/cube_with_vertexcolors.obj", 0},
        {"assimp/regr01.obj", 0},
        {"assimp/spider.obj", 56},
        {"online3dviewer/hundred_cubes.obj", 0},
        {"online3dviewer/two_meshes_with_same_name.obj", 0},
        {"trimesh/groups.obj", 0},
        {"trimesh/joined_tetrahedra.obj", 0},
        {"trimesh/nancolor.obj", 0},
        {"trimesh/textured_tetrahedron.obj", 0},
        {"assimp/number_formats.obj", 0},
        {"assimp/multiple_spaces.obj", 0},
    };
    for (const auto& [name, degenerate] : files) {
        const fs::path file = kortest::SharedDir() / "corpus" / "obj" / name;
        const nlohmann::json summary = Check(file);
        ON_Mesh mesh;
        // OBJToMesh returns 1 on success. ASSERT_EQ ends the whole test at the first file that
        // cannot be read.
        ASSERT_EQ(1, KorOBJ::OBJToMesh(CString(file.c_str()), mesh)) << name;
        // The checker counts every face line, while the reader drops faces with repeated corner
        // points. Subtracting the per-file count makes them agree; for spider.obj, 56 faces are
        // dropped.
        EXPECT_EQ(summary["faces"].get<int>() - degenerate, mesh.FaceCount()) << name;
        ExpectSameBox(summary["bbox"], mesh, name);
    }
}

// The grouped reader must give as many meshes as the checker lists group names for each of these
// files.
TEST(KorOBJInterop, CorpusGroupsAsTheCheckerReadsThem)
{
    KOR_REQUIRE_SHARED();
    for (const char* name : {"assimp/regr01.obj", "assimp/spider.obj", "online3dviewer/hundred_cubes.obj",
                             "online3dviewer/solids.obj", "trimesh/rabbit.obj"}) {
        const fs::path file = kortest::SharedDir() / "corpus" / "obj" / name;
        const nlohmann::json summary = Check(file);
        ON_ClassArray<ON_Mesh> meshes;
        ASSERT_EQ(1, KorOBJ::OBJToMesh(CString(file.c_str()), meshes)) << name;
        EXPECT_EQ(summary["groups"].size(), size_t(meshes.Count())) << name;
    }
}

// Two meshes are written as separate objects with materials: a coloured quad and two uncoloured
// triangles. The checker's summary must then match face counts, extent, group and material names,
// and colours.
TEST(KorOBJInterop, WrittenFilesReadByTheChecker)
{
    KOR_REQUIRE_SHARED();
    kortest::ScratchDir dir;
    ON_ClassArray<ON_Mesh> meshes;
    ON_Mesh& quad = meshes.AppendNew();
    quad.SetVertex(0, ON_3dPoint(-1.5, 0, 0));
    quad.SetVertex(1, ON_3dPoint(1, 0, 0));
    quad.SetVertex(2, ON_3dPoint(1, 2, 0));
    quad.SetVertex(3, ON_3dPoint(0, 2, 0.25));
    quad.SetQuad(0, 0, 1, 2, 3);
    quad.m_C.Append(ON_Color(255, 102, 0));
    ON_Mesh& triangles = meshes.AppendNew();
    triangles.SetVertex(0, ON_3dPoint(5, 5, 5));
    triangles.SetVertex(1, ON_3dPoint(6, 5, 5));
    triangles.SetVertex(2, ON_3dPoint(5, 7, 5));
    triangles.SetVertex(3, ON_3dPoint(5, 5, 8));
    triangles.SetTriangle(0, 0, 1, 2);
    triangles.SetTriangle(1, 0, 2, 3);
    const fs::path file = dir / "two parts.obj";
    // The arguments 1 and 0 ask for a material file and keep the two meshes as separate objects.
    ASSERT_EQ(1, KorOBJ::MeshToOBJ(meshes, CString(file.c_str()), 1, 0));

    const nlohmann::json s = Check(file);
    EXPECT_EQ(2, s["meshes"].get<int>());
    EXPECT_EQ(3, s["faces"].get<int>());
    EXPECT_EQ(1, s["faces_by_size"]["4"].get<int>());
    EXPECT_EQ(2, s["faces_by_size"]["3"].get<int>());
    // No vertex is shared between the two meshes, so 4 quad corners plus 4 triangle corners give 8
    // distinct positions.
    EXPECT_EQ(8, s["unique_positions"].get<int>());
    // The minimum x of -1.5 comes from the quad. The maximum of 6, 7, 8 comes from the triangles'
    // vertices (6,5,5), (5,7,5) and (5,5,8).
    EXPECT_EQ((nlohmann::json{{-1.5, 0.0, 0.0}, {6.0, 7.0, 8.0}}), s["bbox"]);
    EXPECT_EQ((nlohmann::json{"Object1", "Object2"}), s["groups"]);
    // The space in "two parts.obj" becomes a hyphen in the material file's name.
    EXPECT_EQ((nlohmann::json{"two-parts.mtl"}), s["mtllib"]);
    EXPECT_EQ((nlohmann::json{"Material1", "Material2"}), s["materials_used"]);
    EXPECT_FALSE(s.contains("warnings")) << s["warnings"];
    for (const nlohmann::json& material : s["materials"]) {
        if (material["name"] == "Material1") {
            EXPECT_EQ((nlohmann::json{1.0, 0.4, 0.0}), material["diffuse"]);
            // ON_Color(255, 102, 0) leaves alpha at 0, and alpha 0 gives opacity 1. Alpha 102 in
            // the write test gives 0.6.
            EXPECT_EQ(1.0, material["opacity"].get<double>()); // an opaque colour stays visible
        }
        if (material["name"] == "Material2") {
            // The triangles mesh has no colour, so its material falls back to white.
            EXPECT_EQ((nlohmann::json{1.0, 1.0, 1.0}), material["diffuse"]);
        }
    }
}

} // namespace
