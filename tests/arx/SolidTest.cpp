#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "AcDbOpen.h"
#include "AcedSysVars.h"
#include "AcGeMatrix3d.h"
#include "HostTest.h"
#include "TestSupport.h"

namespace {

using SolidTest = HostTest;

std::uint32_t Le32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void SetFacetRes(double value)
{
    resbuf rb;
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    ASSERT_EQ(acedSetVar(L"FACETRES", &rb), RTNORM);
}

AcGeMatrix3d Translation(double x, double y, double z)
{
    AcGeMatrix3d m;
    return m.setToTranslation(AcGeVector3d(x, y, z));
}

void ExpectPoint(const AcGePoint3d& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

struct FacetCase
{
    const char* primitive;
    double facetRes;
    std::uint32_t triangles;
};

// n = 8 + round(8 x FACETRES) points around a circle: 8 at 0.01, 12 at 0.5,
// 48 at 5.005, 88 at 10.
const FacetCase kFacetCases[] = {
    {"BOX 1,2,3 4,5,6", 10.0, 12},       {"WEDGE -1,-1,-1 2,3,4", 0.5, 8},
    {"CYLINDER -5,2,-1 1 3", 10.0, 348},                              // 4n - 4
    {"CYLINDER 0,0,0 2 1", 0.01, 28},    {"CONE 0,0,0 1 2", 0.5, 22}, // 2n - 2
    {"SPHERE 1,1,1 2", 5.005, 2208},                                  // 2n(b - 1), b = 24
    {"SPHERE 0,0,0 1", 0.01, 48},                                     // b = 4
    {"TORUS 0,0,0 3 1", 0.5, 144},                                    // 2nm, m = 6
    {"TORUS 0,0,0 3 1", 0.01, 64},                                    // m = 4 at least
};

// Every primitive written at a resolution has the stated facet count, is a
// closed surface wound consistently outward with unit normals, and lies in
// its extents; the independent STL checker agrees.
TEST_F(SolidTest, StlOutWritesTheStatedFacetsAsAClosedOutwardSurface)
{
    kortest::ScratchDir dir;
    for (const FacetCase& c : kFacetCases) {
        SCOPED_TRACE(std::string(c.primitive) + " at " + std::to_string(c.facetRes));
        SetFacetRes(c.facetRes);
        std::unique_ptr<AcDb3dSolid> solid(arxtest::NewSolid(c.primitive));
        ASSERT_TRUE(solid);
        const std::filesystem::path path = dir / "solid.stl";
        ASSERT_EQ(solid->stlOut(path.wstring().c_str(), false), Acad::eOk);
        const std::string bytes = kortest::ReadFile(path);
        ASSERT_EQ(bytes.size(), 84 + 50 * std::size_t(c.triangles));
        EXPECT_EQ(Le32(bytes, 80), c.triangles);
        EXPECT_EQ(bytes.substr(0, 80).find("facet"), std::string::npos);
        EXPECT_NE(bytes.substr(0, 5), "solid");

        AcDbExtents extents;
        ASSERT_EQ(solid->getGeomExtents(extents), Acad::eOk);
        if (kortest::SharedDir().empty())
            continue;
        const kortest::CommandResult checked = kortest::RunChecker("check_stl.py", path, {"--strict"});
        ASSERT_EQ(checked.exitCode, 0) << checked.out << checked.err;
        const nlohmann::json summary = nlohmann::json::parse(checked.out);
        EXPECT_EQ(summary["triangles"], c.triangles);
        EXPECT_TRUE(summary["closed"].get<bool>()) << checked.out;
        // ADMesh (installed with the checkers) counts edges whose two facets
        // wind the same way; numpy-stl's signed volume is positive when outward.
        ASSERT_TRUE(summary.contains("admesh")) << checked.out;
        EXPECT_EQ(summary["admesh"]["backwards_edges"], 0) << checked.out;
        EXPECT_GT(summary["volume"].get<double>(), 0.0) << checked.out;
        const double low[3] = {extents.minPoint().x, extents.minPoint().y, extents.minPoint().z};
        const double high[3] = {extents.maxPoint().x, extents.maxPoint().y, extents.maxPoint().z};
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(summary["bbox"][0][axis].get<double>(), low[axis] - 1e-5);
            EXPECT_LE(summary["bbox"][1][axis].get<double>(), high[axis] + 1e-5);
        }
    }
    KOR_REQUIRE_SHARED(); // the files were checked without the independent checker
}

// Outward winding, checked without the shared checker: every facet of a
// convex primitive faces away from a point inside it.
TEST_F(SolidTest, FacetsOfConvexPrimitivesFaceOutward)
{
    kortest::ScratchDir dir;
    const char* primitives[] = {"BOX 0,0,0 1,2,3", "WEDGE 0,0,0 2,1,1", "CYLINDER 0,0,0 1 2",
                                "CONE 0,0,0 1 2", "SPHERE 0,0,0 1"};
    for (const char* primitive : primitives) {
        SCOPED_TRACE(primitive);
        std::unique_ptr<AcDb3dSolid> solid(arxtest::NewSolid(primitive));
        ASSERT_TRUE(solid);
        AcDbExtents box;
        ASSERT_EQ(solid->getGeomExtents(box), Acad::eOk);
        // Inside each of these: a point low and towards the -x side of the middle.
        const AcGePoint3d inside(box.minPoint().x + (box.maxPoint().x - box.minPoint().x) * 0.3,
                                 (box.minPoint().y + box.maxPoint().y) / 2, box.minPoint().z + 0.2);
        const std::vector<AcGePoint3d> corners = solid->body()->triangles(0.5);
        for (std::size_t t = 0; t < corners.size(); t += 3) {
            const AcGeVector3d normal =
                (corners[t + 1] - corners[t]).crossProduct(corners[t + 2] - corners[t]);
            ASSERT_GT(normal.dotProduct(corners[t] - inside), 0.0) << "facet " << t / 3;
        }
    }
}

TEST_F(SolidTest, ExtentsFollowPlacementAndRefuseDistortion)
{
    std::unique_ptr<AcDb3dSolid> solid(arxtest::NewSolid("CYLINDER -5,2,-1 1 3"));
    ASSERT_TRUE(solid);
    AcDbExtents extents;
    ASSERT_EQ(solid->getGeomExtents(extents), Acad::eOk);
    ExpectPoint(extents.minPoint(), -6, 1, -1);
    ExpectPoint(extents.maxPoint(), -4, 3, 2);

    ASSERT_EQ(solid->transformBy(Translation(6, 0, 1)), Acad::eOk);
    ASSERT_EQ(solid->getGeomExtents(extents), Acad::eOk);
    ExpectPoint(extents.minPoint(), 0, 1, 0);

    // A quarter turn about Z and a uniform scale are accepted.
    AcGeMatrix3d turn;
    turn.entry[0][0] = 0;
    turn.entry[0][1] = -2;
    turn.entry[1][0] = 2;
    turn.entry[1][1] = 0;
    turn.entry[2][2] = 2;
    EXPECT_EQ(solid->transformBy(turn), Acad::eOk);
    ASSERT_EQ(solid->getGeomExtents(extents), Acad::eOk);
    ExpectPoint(extents.minPoint(), -6, 0, 0);
    ExpectPoint(extents.maxPoint(), -2, 4, 6);

    // Non-uniform scale, shear and projection leave the body as it was.
    AcGeMatrix3d stretch, shear, projection;
    stretch.entry[0][0] = 2;
    shear.entry[0][1] = 0.5;
    projection.entry[3][2] = 1;
    for (const AcGeMatrix3d& bad : {stretch, shear, projection})
        EXPECT_EQ(solid->transformBy(bad), Acad::eCannotScaleNonUniformly);
    ASSERT_EQ(solid->getGeomExtents(extents), Acad::eOk);
    ExpectPoint(extents.minPoint(), -6, 0, 0);

    // A scale that would take the body beyond the range of numbers is refused.
    std::unique_ptr<AcDb3dSolid> sphere(arxtest::NewSolid("SPHERE 0,0,0 1"));
    AcGeMatrix3d huge;
    for (int i = 0; i < 3; ++i)
        huge.entry[i][i] = 1e154;
    EXPECT_EQ(sphere->transformBy(huge), Acad::eOk);
    EXPECT_EQ(sphere->transformBy(huge), Acad::eInvalidInput);
    ASSERT_EQ(sphere->getGeomExtents(extents), Acad::eOk);
    EXPECT_EQ(extents.maxPoint().x, 1e154);

    // Resolutions outside FACETRES's range count as its nearest limit.
    EXPECT_EQ(sphere->body()->triangles(1e300).size(), 3 * 2 * 88 * 43u);
    EXPECT_EQ(sphere->body()->triangles(-1).size(), 3 * 2 * 8 * 3u);

    AcDb3dSolid empty;
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(empty.getGeomExtents(extents), Acad::eNullExtents);
    EXPECT_EQ(empty.stlOut(L"/nonexistent/x.stl", false), Acad::eInvalidInput);
}

// setBody copies, clone is deep and keeps layer and colour, and a body hands
// its modeler body to a solid.
TEST_F(SolidTest, BodiesAreCopiedBetweenEntities)
{
    std::unique_ptr<AcDbBody> body(arxtest::NewBody("SPHERE 0,0,0 1"));
    ASSERT_TRUE(body);
    body->setColorIndex(3);
    std::unique_ptr<AcRxObject> cloned(body->clone());
    AcDbBody* copy = AcDbBody::cast(cloned.get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->objectId().isNull());
    EXPECT_EQ(copy->colorIndex(), 3);
    EXPECT_STREQ(copy->isA()->name(), L"AcDbBody");

    AcDb3dSolid solid;
    ASSERT_EQ(solid.setBody(copy->body()), Acad::eOk);
    cloned.reset();
    ASSERT_FALSE(solid.isNull());
    ASSERT_EQ(body->transformBy(Translation(10, 0, 0)), Acad::eOk);
    AcDbExtents extents;
    ASSERT_EQ(solid.getGeomExtents(extents), Acad::eOk);
    ExpectPoint(extents.minPoint(), -1, -1, -1);
    EXPECT_EQ(solid.setBody(nullptr), Acad::eOk);
    EXPECT_TRUE(solid.isNull());
}

// A solid in the drawing is written while open for read, but moved only
// while open for write.
TEST_F(SolidTest, ResidentSolidWritesWhenReadAndMovesOnlyWhenWritten)
{
    kortest::ScratchDir dir;
    const AcDbObjectId id = arxtest::AddToModelSpace(arxtest::NewSolid("BOX 0,0,0 1,1,1"));
    AcDb3dSolid* solid = nullptr;
    ASSERT_EQ(acdbOpenObject(solid, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(solid->stlOut((dir / "a.stl").wstring().c_str(), false), Acad::eOk);
    EXPECT_EQ(solid->transformBy(Translation(1, 0, 0)), Acad::eNotOpenForWrite);
    EXPECT_EQ(solid->stlOut((dir / "a.stl").wstring().c_str(), true), Acad::eNotYetImplemented);
    solid->close();
}

// The file is never written through a planted link, nor into a folder that
// does not exist.
TEST_F(SolidTest, StlOutRefusesLinksAndMissingFolders)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "victim", "keep");
    std::filesystem::create_symlink(dir / "victim", dir / "KorTemp.stl");
    std::unique_ptr<AcDb3dSolid> solid(arxtest::NewSolid("BOX 0,0,0 1,1,1"));
    EXPECT_EQ(solid->stlOut((dir / "KorTemp.stl").wstring().c_str(), false), Acad::eCantOpenFile);
    EXPECT_EQ(kortest::ReadFile(dir / "victim"), "keep");
    EXPECT_EQ(solid->stlOut((dir / "none" / "x.stl").wstring().c_str(), false), Acad::eCantOpenFile);
}

TEST_F(SolidTest, DrawingFilesGiveSolidsAndBodiesAndSkipOtherModelerData)
{
    const std::string dxf = "0\nSECTION\n2\nENTITIES\n"
                            "0\n3DSOLID\n5\nB1\n8\n0\n62\n1\n1\nCYLINDER -5,2,-1 1 3\n"
                            "0\nBODY\n5\nB2\n8\n0\n1\ntorus 0,0,0 3 1\n"
                            // "BOX 0,20,0 4,3,2" as an independent program scrambles it.
                            "0\n3DSOLID\n5\nB8\n8\n0\n1\n]PG osmoso kslsm\n"
                            "0\n3DSOLID\n5\nB3\n8\n0\n1\n21 200 1 1\n3\nmore modeler data\n"
                            "0\n3DSOLID\n5\nB4\n8\n0\n1\nTORUS 0,0,0 1 3\n"
                            "0\nBODY\n5\nB5\n8\n0\n1\nBOX 0,0,0 1,x,1\n"
                            "0\nBODY\n5\nB7\n8\n0\n1\nSPHERE 1e308,0,0 1e308\n"
                            "0\n3DSOLID\n5\nB6\n8\n0\n"
                            "0\nENDSEC\n0\nEOF\n";
    const DxfDrawingReader::Result result = arxtest::LoadDxfText(dxf);
    ASSERT_TRUE(result.ok) << result.error;
    const std::vector<AcDbObjectId> ids = arxtest::ModelSpaceEntities();
    ASSERT_EQ(ids.size(), 3u);
    const wchar_t* names[] = {L"AcDb3dSolid", L"AcDbBody", L"AcDb3dSolid"};
    for (int i = 0; i < 3; ++i) {
        ArxModelerEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, ids[i], AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(entity->isA()->name(), names[i]);
        EXPECT_FALSE(entity->isNull());
        entity->close();
    }
    EXPECT_EQ(arxtest::HandleOf(ids[0]), 0xB1u);
    AcDb3dSolid* box = nullptr;
    ASSERT_EQ(acdbOpenObject(box, ids[2], AcDb::kForRead), Acad::eOk);
    AcDbExtents extents;
    EXPECT_EQ(box->getGeomExtents(extents), Acad::eOk);
    box->close();
    ExpectPoint(extents.minPoint(), 0, 20, 0);
    ExpectPoint(extents.maxPoint(), 4, 23, 2);
    ASSERT_EQ(result.warnings.size(), 5u);
    for (const char* handle : {"B3", "B4", "B5", "B6", "B7"}) {
        bool named = false;
        for (const std::string& w : result.warnings)
            named = named || w.find(std::string(" ") + handle + " skipped") != std::string::npos;
        EXPECT_TRUE(named) << handle;
    }
}

} // namespace
