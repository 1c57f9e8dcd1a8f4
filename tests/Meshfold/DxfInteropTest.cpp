// Drawings written by an independent DXF program (ezdxf) are read by the host
// and converted by the plug-in; the meshes and colours must match what ezdxf
// itself reads back from the same files.
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "EzdxfDrawing.h"
#include "HostTest.h"
#include "KorAcadGeometry.h"
#include "KorAcadUtils.h"
#include "TestSupport.h"

namespace {

using nlohmann::json;

// Runs once for each DXF version string passed to the drawing script; the versions are listed at
// the bottom of the file.
class DxfInteropTest : public HostTest, public ::testing::WithParamInterface<const char*>
{
};

ON_3dPoint Point(const json& p)
{
    return ON_3dPoint(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
}

// Each coordinate must agree to within 1e-5. This is looser than a double tolerance because the
// mesh vertices are floats.
void ExpectNear(const ON_3fPoint& v, const ON_3dPoint& p, const std::string& where)
{
    EXPECT_TRUE(std::abs(v.x - p.x) < 1e-5 && std::abs(v.y - p.y) < 1e-5 && std::abs(v.z - p.z) < 1e-5)
        << where << ": (" << v.x << " " << v.y << " " << v.z << ") vs (" << p.x << " " << p.y << " " << p.z
        << ")";
}

// Swaps the outer bytes, because ezdxf keeps red in bits 16-23 while the plug-in keeps red in bits
// 0-7. For example, 0x0A141E becomes 0x1E140A; green stays in the middle byte.
unsigned long Rgb(long long trueColor)
{
    return ((trueColor >> 16) & 0xFF) | (trueColor & 0xFF00) | ((trueColor & 0xFF) << 16);
}

// An ACI's colour from the palette written out beside the tests.
unsigned long PaletteColor(int aci)
{
    // Packs the palette's r, g, b in the plug-in's order, with red lowest.
    const std::array<int, 3> rgb = kortest::AciColor(aci);
    return unsigned(rgb[0]) | unsigned(rgb[1]) << 8 | unsigned(rgb[2]) << 16;
}

// The colour ezdxf's data gives an entity: its true colour, else its ACI,
// by layer the layer's (true colours there are palette colours, so they do
// not depend on the nearest-index rule), by block white (model space).
unsigned long ExpectedColor(const json& entity, const std::map<std::string, json>& layers)
{
    if (!entity["true_color"].is_null())
        return Rgb(entity["true_color"].get<long long>());
    const int aci = entity["aci"].get<int>();
    // Index 0 is by block. The entities here sit in model space, where the plug-in resolves by
    // block to white.
    if (aci == 0)
        return 0xFFFFFF;
    // Any index other than 0 and 256 is an explicit palette colour.
    if (aci != 256)
        return PaletteColor(aci);
    // By layer: the entity's layer must be in the report, or at() throws.
    const json& layer = layers.at(entity["layer"].get<std::string>());
    if (!layer["true_color"].is_null())
        return Rgb(layer["true_color"].get<long long>());
    return PaletteColor(layer["aci"].get<int>());
}

// Counts quads for an m by n vertex grid: (m-1)(n-1) cells, plus one extra row or column for each
// closed direction, plus the corner cell when both are closed. For m=3, n=4 closed in n only: 2*3
// + 2 = 8.
int PolymeshQuads(int m, int n, bool closedM, bool closedN)
{
    return (m - 1) * (n - 1) + (closedN ? m - 1 : 0) + (closedM ? n - 1 : 0) + (closedM && closedN ? 1 : 0);
}

void CheckMesh(const json& entity, AcDbEntity* opened, const std::string& where)
{
    ON_Mesh mesh;
    const std::string type = entity["type"];
    if (type == "3DFACE") {
        ASSERT_EQ(KorAcadGeometry::FaceToMesh(AcDbFace::cast(opened), mesh), 1) << where;
        const json& corners = entity["corners"];
        // ezdxf gives a triangle four corners with the last one repeated. Equal third and fourth
        // corners therefore mean three vertices.
        const int count = Point(corners[2]).DistanceTo(Point(corners[3])) < 1e-12 ? 3 : 4;
        ASSERT_EQ(mesh.VertexCount(), count) << where;
        ASSERT_EQ(mesh.FaceCount(), 1) << where;
        for (int i = 0; i < count; ++i)
            ExpectNear(mesh.m_V[mesh.m_F[0].vi[i]], Point(corners[i]), where);
    } else if (type == "POLYFACE") {
        ASSERT_EQ(KorAcadGeometry::PolyFaceMeshToMesh(AcDbPolyFaceMesh::cast(opened), mesh), 1) << where;
        const json& vertices = entity["vertices"];
        const json& faces = entity["faces"];
        ASSERT_EQ(mesh.VertexCount(), static_cast<int>(vertices.size())) << where;
        ASSERT_EQ(mesh.FaceCount(), static_cast<int>(faces.size())) << where;
        // Face indices are 1-based and may be negative to hide an edge, hence abs and -1. A fourth
        // index of 0 marks a triangle, which has only three corners to compare.
        for (std::size_t f = 0; f < faces.size(); ++f)
            for (int i = 0; i < (faces[f][3] == 0 ? 3 : 4); ++i)
                ExpectNear(mesh.m_V[mesh.m_F[f].vi[i]], Point(vertices[std::abs(faces[f][i].get<int>()) - 1]),
                           where);
    } else if (type == "POLYMESH") {
        ASSERT_EQ(KorAcadGeometry::PolygonMeshToMesh(AcDbPolygonMesh::cast(opened), mesh), 1) << where;
        const int m = entity["m"], n = entity["n"];
        const json& vertices = entity["vertices"];
        EXPECT_EQ(mesh.VertexCount(), m * n) << where;
        ASSERT_EQ(mesh.FaceCount(), PolymeshQuads(m, n, entity["m_closed"], entity["n_closed"])) << where;
        // The first cell joins vertices (0,0), (0,1), (1,1), (1,0).
        for (int i = 0; i < 4; ++i)
            ExpectNear(mesh.m_V[mesh.m_F[0].vi[i]], Point(vertices[std::vector<int>{0, 1, n + 1, n}[i]]),
                       where);
    }
}

TEST_P(DxfInteropTest, MeshesAndColoursMatchWhatEzdxfReads)
{
    // The test is skipped, not failed, where ezdxf is missing.
    if (!EzdxfDrawing::Available())
        GTEST_SKIP() << "python3-ezdxf is not installed";
    kortest::ScratchDir dir;
    EzdxfDrawing drawing;
    ASSERT_NO_FATAL_FAILURE(drawing.Load("make_mesh_drawing.py", dir / "meshes.dxf", GetParam()));
    const json& report = drawing.report;
    // The host must read each version's file without any warning.
    EXPECT_EQ(drawing.loaded.warnings, std::vector<std::string>{});

    std::map<std::string, json> layers;
    for (const json& layer : report["layers"])
        layers[layer["name"]] = layer;

    int meshes = 0;
    for (const json& entity : report["entities"]) {
        const std::string where = std::string(GetParam()) + " " + entity["type"].get<std::string>() + " " +
                                  entity["handle"].get<std::string>();
        const AcDbObjectId id = drawing.Entity(entity);
        ASSERT_FALSE(id.isNull()) << where;
        // Text has no mesh, but its id has already been checked above.
        if (entity["type"] == "TEXT")
            continue;
        unsigned long color = 0;
        ASSERT_EQ(KorAcadUtils::GetEntityColor(id, color), Acad::eOk) << where;
        EXPECT_EQ(color, ExpectedColor(entity, layers)) << where;

        AcDbEntity* opened = nullptr;
        ASSERT_EQ(acdbOpenAcDbEntity(opened, id, AcDb::kForRead), Acad::eOk);
        CheckMesh(entity, opened, where);
        opened->close();
        // CheckMesh has no branch for lines and circles, so only the other types count toward the
        // minimum of 8 below.
        meshes += entity["type"] != "LINE" && entity["type"] != "CIRCLE";
    }
    EXPECT_GE(meshes, 8);
}

// Runs the test once for each of R12, R2000 and R2004.
INSTANTIATE_TEST_SUITE_P(Versions, DxfInteropTest, ::testing::Values("R12", "R2000", "R2004"));

} // namespace
