// Files the writer makes, read back by VTK's own legacy reader: the shared
// checker (layout walk and counts) and a full dump of what VTK built.
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "KorGridlet.h"
#include "MeshFixtures.h"
#include "TestSupport.h"

namespace {

using nlohmann::json;

// A fixture for the parameterised test. Its name becomes the first part of the generated test
// name.
struct Case
{
    const char* name;
    ON_ClassArray<ON_Mesh> (*meshes)();
};

// Even with nothing to write, the file must still be one that VTK reads as empty polydata.
ON_ClassArray<ON_Mesh> NoMesh()
{
    return {};
}

ON_ClassArray<ON_Mesh> OneMesh()
{
    ON_ClassArray<ON_Mesh> meshes;
    // Vertex four holds subnormal single-precision coordinates, which must come back from VTK
    // unchanged. The second face repeats index 4, so it is a triangle, and the single colour
    // paints both faces.
    meshes.Append(
        gridlettest::MakeMesh({{0, 0, 0}, {2, 0, 0}, {2, 1, 0.5f}, {0, 1, 0.5f}, {1e-45f, 2, 1.2e-39f}},
                              {{0, 1, 2, 3}, {3, 2, 4, 4}}, {0x00336699}));
    return meshes;
}

const Case kCases[] = {{"NoMesh", NoMesh},
                       {"OneMesh", OneMesh},
                       {"ManyMeshes", gridlettest::MixedMeshes},
                       {"ManySmallMeshesAroundGrids", gridlettest::ManySmallMeshesAroundGrids}};

// What VTK must read: the meshes' data concatenated in array order.
struct Expected
{
    std::vector<double> points;
    // Starts at 0 and gains the running corner count after each face. For example, a triangle then
    // a quad gives 0, 3, 7.
    std::vector<long> offsets{0};
    std::vector<long> corners;
    std::vector<long> colours;
    std::vector<long> meshIndex;
    // Counts faces by corner count. Keys are strings so the map converts to a JSON object such as
    // {"3":2,"4":1}, matching the checker's summary.
    std::map<std::string, int> bySize;
};

Expected Expect(const ON_ClassArray<ON_Mesh>& meshes)
{
    Expected e;
    // Index of the current mesh's first vertex in the concatenated point list. It is added to
    // every face index so cells refer to that shared list.
    long first = 0;
    for (int m = 0; m < meshes.Count(); ++m) {
        const ON_Mesh& mesh = meshes[m];
        for (int i = 0; i < mesh.m_V.Count(); ++i) {
            for (int c = 0; c < 3; ++c)
                e.points.push_back(mesh.m_V[i][c]);
        }
        // Only a mesh with exactly one colour paints its faces. None or several give white, 255 in
        // each channel.
        const bool oneColour = mesh.m_C.Count() == 1;
        for (int i = 0; i < mesh.m_F.Count(); ++i) {
            const int n = mesh.m_F[i].IsTriangle() ? 3 : 4;
            for (int k = 0; k < n; ++k)
                e.corners.push_back(first + mesh.m_F[i].vi[k]);
            e.offsets.push_back(long(e.corners.size()));
            ++e.bySize[std::to_string(n)];
            e.colours.push_back(oneColour ? mesh.m_C[0].Red() : 255);
            e.colours.push_back(oneColour ? mesh.m_C[0].Green() : 255);
            e.colours.push_back(oneColour ? mesh.m_C[0].Blue() : 255);
            e.meshIndex.push_back(m);
        }
        first += mesh.m_V.Count();
    }
    return e;
}

json RunJson(const kortest::CommandResult& run)
{
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    // Parsing is done without exceptions. Malformed output gives a discarded value, which fails
    // the callers' is_object assertions instead of throwing.
    return json::parse(run.out, nullptr, false);
}

class GridletInterop : public testing::TestWithParam<std::tuple<Case, int>>
{
};

TEST_P(GridletInterop, VtkReadsBackEveryValue)
{
    KOR_REQUIRE_SHARED();
    // fileType 0 asks for ASCII and 1 for binary.
    const auto& [c, fileType] = GetParam();
    const ON_ClassArray<ON_Mesh> meshes = c.meshes();
    const Expected want = Expect(meshes);
    kortest::ScratchDir dir;
    const auto path = dir / "out.vtk";
    ASSERT_EQ(KorGridlet::MeshToVTK(meshes, CString(path.wstring()), fileType, 0), 1)
        << KorGridlet::GetError().GetString();

    const json summary = RunJson(kortest::RunChecker("check_vtk.py", path, {"--strict"}));
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["encoding"], fileType ? "binary" : "ascii");
    EXPECT_EQ(summary["dataset"], "POLYDATA");
    // Each point takes three doubles.
    EXPECT_EQ(summary["points"], want.points.size() / 3);
    EXPECT_EQ(summary["polys"], want.meshIndex.size());
    // Polygons by size are compared only when there are faces.
    if (!want.bySize.empty()) {
        EXPECT_EQ(summary["polys_by_size"], json(want.bySize));
    }

    const json got = RunJson(kortest::RunCommand({"/usr/bin/python3", GRIDLET_VTK_DUMP, path.string()}));
    ASSERT_TRUE(got.is_object());
    EXPECT_EQ(got["errors"], 0);
    EXPECT_EQ(got["points"].get<std::vector<double>>(), want.points);
    EXPECT_EQ(got["offsets"].get<std::vector<long>>(), want.offsets);
    EXPECT_EQ(got["corners"].get<std::vector<long>>(), want.corners);
    // With no faces no cell data is expected, so the type and value checks below do not apply.
    if (want.meshIndex.empty()) {
        EXPECT_TRUE(got["cell_data"].empty());
        return;
    }
    EXPECT_EQ(got["point_type"], "float");
    const json& colours = got["cell_data"]["Colors"];
    EXPECT_EQ(colours["type"], "unsigned char");
    EXPECT_EQ(colours["components"], 3);
    EXPECT_EQ(colours["values"].get<std::vector<long>>(), want.colours);
    const json& index = got["cell_data"]["MeshIndex"];
    EXPECT_EQ(index["type"], "int");
    EXPECT_EQ(index["values"].get<std::vector<long>>(), want.meshIndex);
}

// Every case runs once per file type. Names join the case and the encoding, e.g. OneMeshBinary.
INSTANTIATE_TEST_SUITE_P(Cases, GridletInterop,
                         testing::Combine(testing::ValuesIn(kCases), testing::Values(0, 1)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Binary" : "Ascii");
                         });

// Every colour byte survives the ASCII fractions that legacy VTK reads back.
TEST(GridletInterop, AsciiColoursReadBackExactly)
{
    KOR_REQUIRE_SHARED();
    ON_ClassArray<ON_Mesh> meshes;
    // Red runs through v, green through 255 - v and blue through v * 7 % 256. Since 7 is odd, the
    // blue channel also takes each of the 256 values exactly once, so every byte value passes
    // through every channel.
    for (unsigned v = 0; v < 256; ++v)
        meshes.Append(gridlettest::MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 2}},
                                            {v | (255 - v) << 8 | (v * 7 % 256) << 16}));
    const Expected want = Expect(meshes);
    kortest::ScratchDir dir;
    const auto path = dir / "colours.vtk";
    ASSERT_EQ(KorGridlet::MeshToVTK(meshes, CString(path.wstring()), 0, 0), 1);
    const json got = RunJson(kortest::RunCommand({"/usr/bin/python3", GRIDLET_VTK_DUMP, path.string()}));
    ASSERT_TRUE(got.is_object());
    EXPECT_EQ(got["cell_data"]["Colors"]["values"].get<std::vector<long>>(), want.colours);
}

} // namespace
