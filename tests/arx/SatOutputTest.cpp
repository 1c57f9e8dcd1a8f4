#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "arx.h"
#include "HostTest.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

class SatOutputTest : public HostTest
{
  protected:
    void TearDown() override
    {
        for (AcDbEntity* entity : m_owned)
            delete entity;
        HostTest::TearDown();
    }

    static void SetFacetRes(double value)
    {
        resbuf rb;
        rb.restype = RTREAL;
        rb.resval.rreal = value;
        ASSERT_EQ(acedSetVar(L"FACETRES", &rb), RTNORM);
    }

    // The entities as acisOut takes them; the test keeps them.
    AcDbVoidPtrArray Entities(std::vector<AcDbEntity*> entities)
    {
        AcDbVoidPtrArray array;
        for (AcDbEntity* entity : entities) {
            array.append(entity);
            if (entity)
                m_owned.push_back(entity);
        }
        return array;
    }

    static std::vector<std::string> Files(const fs::path& dir)
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static size_t Records(const std::string& text, const std::string& type)
    {
        size_t count = 0;
        for (size_t at = text.find(" " + type + " $"); at != std::string::npos;
             at = text.find(" " + type + " $", at + 1))
            ++count;
        return count;
    }

    // The independent checker's summary of a file it must accept without a
    // warning; empty when it does not.
    static nlohmann::json Checked(const fs::path& path)
    {
        const kortest::CommandResult checked = kortest::RunChecker("check_sat.py", path, {"--strict"});
        EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
        return checked.exitCode == 0 ? nlohmann::json::parse(checked.out) : nlohmann::json::object();
    }

    std::vector<AcDbEntity*> m_owned;
};

// At FACETRES 0.5 (12 points around a circle) a box has 12 triangles, a
// cylinder 44, a sphere 120 and a torus 144: one closed body of planar
// faces each, with every edge shared by two faces.
TEST_F(SatOutputTest, OneClosedFacetedBodyPerSolidOrBody)
{
    kortest::ScratchDir dir;
    const fs::path path = dir / "bodies.sat";
    const AcDbVoidPtrArray entities =
        Entities({arxtest::NewSolid("BOX 1,2,3 4,5,6"), new AcDbLine, nullptr,
                  arxtest::NewBody("CYLINDER -5,2,-1 1 3"), arxtest::NewSolid("SPHERE 0,0,0 1"),
                  arxtest::NewBody("TORUS 0,20,0 3 1")});
    ASSERT_EQ(AcDbBody::acisOut(path.wstring().c_str(), entities), Acad::eOk);
    const std::string text = kortest::ReadFile(path);
    EXPECT_EQ(text.rfind("400 0 4 0\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 17), "End-of-ACIS-data\n");
    EXPECT_EQ(Records(text, "body"), 4u);
    EXPECT_EQ(Records(text, "face"), 12u + 44u + 120u + 144u);
    EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"bodies.sat"});

    KOR_REQUIRE_SHARED();
    const nlohmann::json summary = Checked(path);
    EXPECT_EQ(summary["bodies"], 4);
    EXPECT_EQ(summary["shells"], 4);
    EXPECT_EQ(summary["faces"], 320);
    EXPECT_EQ(summary["coedges_without_partner"], 0);
    EXPECT_EQ(summary["edges"], 320 * 3 / 2);
    // Three spheres in topology and a torus: V - E + F = 2 + 2 + 2 + 0.
    EXPECT_EQ(summary["vertices"].get<int>() - summary["edges"].get<int>() + 320, 6);
    const std::vector<double> low = summary["bbox"][0], high = summary["bbox"][1];
    EXPECT_NEAR(low[0], -6, 1e-9);
    EXPECT_NEAR(low[2], -1, 1e-9);
    EXPECT_NEAR(high[1], 24, 1e-9);
    EXPECT_NEAR(high[2], 9, 1e-9);
}

// A region is one plane face: a polygon as it is, a disc with as many
// corners as a circle has points (12 at FACETRES 0.5). Its edges bound one
// face only.
TEST_F(SatOutputTest, RegionsAreOnePlaneFaceEach)
{
    kortest::ScratchDir dir;
    const fs::path path = dir / "regions.sat";
    const AcDbVoidPtrArray entities =
        Entities({new AcDbRegion(ArxPlaneFace::polygon(
                      {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}})),
                  new AcDbRegion(ArxPlaneFace::disc({5, 5, 1}, {0, 0, 2}, 2.0)),
                  new AcDbRegion(ArxPlaneFace::polygon({{0, 0, 0}, {1, 1, 1}, {0, 0, 0}}))});
    ASSERT_EQ(AcDbBody::acisOut(path.wstring().c_str(), entities), Acad::eOk);
    const std::string text = kortest::ReadFile(path);
    EXPECT_EQ(Records(text, "body"), 3u);
    EXPECT_EQ(Records(text, "face"), 2u);
    EXPECT_EQ(Records(text, "coedge"), 4u + 12u);

    KOR_REQUIRE_SHARED();
    const nlohmann::json summary = Checked(path);
    EXPECT_EQ(summary["faces"], 2);
    EXPECT_EQ(summary["edges"], 16);
    EXPECT_EQ(summary["vertices"], 16);
    EXPECT_EQ(summary["coedges_without_partner"], 16);
    EXPECT_NEAR(summary["bbox"][1][0].get<double>(), 7.0, 1e-9);
    EXPECT_NEAR(summary["bbox"][0][2].get<double>(), 0.0, 1e-9);
    EXPECT_NEAR(summary["bbox"][1][2].get<double>(), 1.0, 1e-9);
}

TEST_F(SatOutputTest, FacetResolutionInForceSetsTheFaces)
{
    kortest::ScratchDir dir;
    const fs::path path = dir / "cylinder.sat";
    const AcDbVoidPtrArray entities = Entities({arxtest::NewSolid("CYLINDER 0,0,0 1 2")});
    for (const auto& [facetRes, faces] : {std::pair{10.0, 348u}, std::pair{0.01, 28u}}) {
        SetFacetRes(facetRes);
        ASSERT_EQ(AcDbBody::acisOut(path.wstring().c_str(), entities), Acad::eOk);
        EXPECT_EQ(Records(kortest::ReadFile(path), "face"), faces);
    }
}

// A failed output leaves no file of its own, and a file already at the path
// exactly as it was.
TEST_F(SatOutputTest, FailuresLeaveNoFileBehind)
{
    kortest::ScratchDir dir;
    const fs::path old = dir / "old.sat";
    kortest::WriteFile(old, "kept");
    const AcDbVoidPtrArray solids = Entities({arxtest::NewSolid("BOX 0,0,0 1,1,1")});
    const AcDbVoidPtrArray others =
        Entities({new AcDbLine, nullptr, new AcDbRegion, arxtest::NewSolid("BOX 0,0,0 1,1,1")});
    static_cast<AcDb3dSolid*>(others[3])->setBody(nullptr);
    struct Case
    {
        fs::path path;
        const AcDbVoidPtrArray* entities;
        Acad::ErrorStatus status;
    };
    for (const Case& c :
         {Case{old, &others, Acad::eInvalidInput}, Case{old, &solids, Acad::eCantOpenFile},
          Case{dir / "missing" / "out.sat", &solids, Acad::eCantOpenFile},
          Case{"", &solids, Acad::eInvalidInput}, Case{"/dev/full", &solids, Acad::eFileAccessErr}}) {
        const bool readOnly = c.status == Acad::eCantOpenFile && c.path == old;
        if (readOnly) {
            if (geteuid() == 0)
                continue; // root writes into any folder
            fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
        }
        EXPECT_EQ(AcDbBody::acisOut(c.path.wstring().c_str(), *c.entities), c.status) << c.path;
        if (readOnly)
            fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"old.sat"}) << c.path;
        EXPECT_EQ(kortest::ReadFile(old), "kept") << c.path;
    }
    EXPECT_EQ(AcDbBody::acisOut(nullptr, solids), Acad::eInvalidInput);
}

} // namespace
