// Drawings whose solids other programs saved with ACIS data, exported end to
// end through the host program and the plug-in at the dialog's highest
// resolution: every solid becomes a closed, outward mesh close to its shape.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <tuple>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

fs::path BinDir()
{
    // The test binary's own folder, where the host runner and the plug-in are taken from.
    return fs::canonical("/proc/self/exe").parent_path();
}

// Runs the export of every entity of a drawing; the transcript.
kortest::CommandResult Export(const fs::path& drawing, const kortest::ScratchDir& scratch)
{
    // The script answers the export command's prompts in order; out.vtk is named relative to the
    // folder the runner starts in.
    kortest::WriteFile(scratch / "export.scr", "_Meshfold\nALL\n\nout.vtk\nASCII\n1022=100\nOK\n");
    // The shell changes into the scratch folder first, so out.vtk and the registry folder land
    // there.
    return kortest::RunCommand({"/bin/sh", "-c",
                                "cd '" + scratch.path().string() + "' && '" + (BinDir() / "arxrun").string() +
                                    "' -d '" + drawing.string() + "' -l '" +
                                    (BinDir() / "libMeshfold.so").string() +
                                    "' -s export.scr --registry registry"});
}

struct Mesh
{
    // Area and signed volume summed over a mesh's triangles; badEdges counts edge directions that
    // break a closed, consistently oriented surface.
    double area = 0.0, volume = 0.0;
    int badEdges = 0;
};

// Each exported mesh read back by VTK, by its mesh index.
std::map<int, Mesh> Meshes(const fs::path& vtk)
{
    const kortest::CommandResult dump = kortest::RunCommand(
        {"/usr/bin/python3", (kortest::SourceDir() / "tests/Gridlet/vtk_dump.py").string(), vtk.string()});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    const auto data = nlohmann::json::parse(dump.out);
    const std::vector<double> points = data["points"];
    const std::vector<int> offsets = data["offsets"], corners = data["corners"];
    const std::vector<int> index = data["cell_data"]["MeshIndex"]["values"];
    std::map<int, Mesh> meshes;
    std::map<int, std::map<std::pair<int, int>, int>> edges;
    std::map<std::tuple<double, double, double>, int> welded;
    const auto at = [&](int corner, int axis) { return points[3 * static_cast<std::size_t>(corner) + axis]; };
    // offsets has one more entry than there are cells, the last one closing the final cell.
    for (std::size_t cell = 0; cell + 1 < offsets.size(); ++cell) {
        EXPECT_EQ(offsets[cell + 1] - offsets[cell], 3);
        const int* c = &corners[static_cast<std::size_t>(offsets[cell])];
        Mesh& mesh = meshes[index[cell]];
        double a[3], b[3], p[3];
        for (int k = 0; k < 3; ++k)
            a[k] = at(c[1], k) - at(c[0], k), b[k] = at(c[2], k) - at(c[0], k);
        // n is the cross product of two triangle sides; its length is twice the triangle's area.
        const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        for (int k = 0; k < 3; ++k)
            p[k] = at(c[0], k);
        mesh.area += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Adds the signed volume of the tetrahedron from the origin to the triangle, p·n/6; the
        // sum is the enclosed volume and is positive only when the normals point outward.
        mesh.volume += (p[0] * n[0] + p[1] * n[1] + p[2] * n[2]) / 6.0;
        // Corners are welded where they are equal (the file may repeat them).
        int id[3];
        // emplace keeps the first id given to a point; a new point gets the map's size before
        // insertion, so ids run 0, 1, 2, and so on.
        for (int k = 0; k < 3; ++k)
            id[k] = welded
                        .emplace(std::make_tuple(at(c[k], 0), at(c[k], 1), at(c[k], 2)),
                                 static_cast<int>(welded.size()))
                        .first->second;
        // Each triangle adds its three edges as directed pairs of welded ids, counted per mesh.
        for (int k = 0; k < 3; ++k)
            ++edges[index[cell]][{id[k], id[(k + 1) % 3]}];
    }
    for (auto& [id, mesh] : meshes)
        for (const auto& [edge, count] : edges[id]) {
            const auto back = edges[id].find({edge.second, edge.first});
            // In a closed mesh with consistent winding each directed edge occurs once and its
            // reverse once; an edge used twice one way, or with a missing or doubled reverse,
            // counts as bad.
            if (count != 1 || back == edges[id].end() || back->second != 1)
                ++mesh.badEdges;
        }
    return meshes;
}

TEST(AcisExportTest, CorpusSolidsExportAsClosedOutwardMeshesOfTheirShapes)
{
    KOR_REQUIRE_SHARED();
    constexpr double kPi = std::numbers::pi;
    const struct
    {
        const char* drawing;
        int meshes;
        // Torus values fit 4π²Rr for the area and 2π²Rr² for the volume with R = 32 and r = 10;
        // sphere values are 4πr² and 4/3πr³ with r = 5.
        double area, volume; // of the first mesh; 0: not checked
    } cases[] = {
        {"torus_r2004.dxf", 1, 4 * kPi * kPi * 320, 2 * kPi * kPi * 3200},
        {"torus_r2007.dxf", 1, 4 * kPi * kPi * 320, 2 * kPi * kPi * 3200},
        {"torus_r2010.dxf", 1, 4 * kPi * kPi * 320, 2 * kPi * kPi * 3200},
        {"sphere.dxf", 1, 4 * kPi * 25, 4.0 / 3 * kPi * 125},
        {"3dsolids.dxf", 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawing);
        kortest::ScratchDir scratch;
        const kortest::CommandResult run =
            Export(kortest::SharedDir() / "corpus/dxf/ezdxf" / c.drawing, scratch);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("Successfully exported " + std::to_string(c.meshes) + " meshes"),
                  std::string::npos)
            << run.out;
        // No solid of a sound drawing may be left out of the export.
        EXPECT_EQ(run.out.find("left out"), std::string::npos) << run.out;
        const std::map<int, Mesh> meshes = Meshes(scratch / "out.vtk");
        ASSERT_EQ(meshes.size(), static_cast<std::size_t>(c.meshes));
        for (const auto& [id, mesh] : meshes) {
            EXPECT_EQ(mesh.badEdges, 0) << "mesh " << id;
            // A positive volume shows the triangles face outward.
            EXPECT_GT(mesh.volume, 0.0) << "mesh " << id;
        }
        // Only the first mesh is measured, and only to within 1%, because its triangles
        // approximate a curved surface.
        if (c.area > 0) {
            EXPECT_NEAR(meshes.begin()->second.area, c.area, 0.01 * c.area);
            EXPECT_NEAR(meshes.begin()->second.volume, c.volume, 0.01 * c.volume);
        }
    }
}

TEST(AcisExportTest, SolidWhoseDataCannotBeUsedIsCountedAsLeftOut)
{
    KOR_REQUIRE_SHARED();
    // The sphere drawing with its SAB data cut short after its first group.
    std::string dxf = kortest::ReadFile(kortest::SharedDir() / "corpus/dxf/ezdxf/sphere.dxf");
    // Finds the second group-310 line after the ASM_Data marker: the first chunk of binary data is
    // kept and the rest of the data is cut from here on.
    const std::size_t second = dxf.find("\n310\n", dxf.find("\n310\n", dxf.find("ASM_Data")) + 1);
    // Erases up to the next group-0 line, which begins the following entity, so the drawing stays
    // a well-formed DXF.
    dxf.erase(second, dxf.find("\n  0\n", second) - second);
    kortest::ScratchDir scratch;
    kortest::WriteFile(scratch / "cut.dxf", dxf);
    const kortest::CommandResult run = Export(scratch / "cut.dxf", scratch);
    // The unusable solid is reported, yet the export still ends with exit code 0.
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.err.find("9C has ACIS data that cannot be used"), std::string::npos) << run.err;
    // The solid with cut data is the only one counted among those left out.
    EXPECT_NE(run.out.find("Entities left out: 1"), std::string::npos) << run.out;
}

} // namespace
