#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "arx.h"
#include "HostTest.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNoUser = -1;
constexpr int kNoResult = -2;

// Runs the call in a child process as the user and group "nobody" (65534)
// and returns its result; kNoUser when the child could not become nobody,
// kNoResult when it gave no result.
int AsNobody(const std::function<int()>& call)
{
    int channel[2];
    if (pipe(channel) != 0)
        return kNoResult;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        int result = kNoUser;
        if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0)
            result = call();
        const bool sent = write(channel[1], &result, sizeof result) == sizeof result;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    int result = kNoResult;
    if (child < 0 || read(channel[0], &result, sizeof result) != sizeof result)
        result = kNoResult;
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return result;
}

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

    // Each record's words after its number and type, by record number.
    struct SatRecord
    {
        std::string type;
        std::vector<std::string> fields;
        int ref(size_t field) const { return std::stoi(fields.at(field).substr(1)); }
    };
    static std::map<int, SatRecord> SatRecords(const std::string& text)
    {
        std::map<int, SatRecord> records;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] != '-')
                continue;
            std::istringstream words(line);
            std::string number, word;
            SatRecord record;
            words >> number >> record.type;
            while (words >> word && word != "#")
                record.fields.push_back(word);
            records[-std::stoi(number)] = record;
        }
        return records;
    }

    // In every loop each coedge, read by its sense along its edge, starts
    // where the coedge before it ends, and the loop closes.
    static void ExpectLoopsChain(const std::string& text)
    {
        const std::map<int, SatRecord> records = SatRecords(text);
        const auto ends = [&](int coedge) {
            const SatRecord& c = records.at(coedge);
            const SatRecord& edge = records.at(c.ref(4));
            const bool forward = c.fields.at(5) == "forward";
            EXPECT_TRUE(forward || c.fields.at(5) == "reversed") << coedge;
            return std::pair{edge.ref(forward ? 1 : 2), edge.ref(forward ? 2 : 1)};
        };
        int loops = 0;
        for (const auto& [number, loop] : records) {
            if (loop.type != "loop")
                continue;
            ++loops;
            const int first = loop.ref(2);
            int coedge = first;
            for (size_t step = 0; step <= records.size(); ++step) {
                const int next = records.at(coedge).ref(1);
                ASSERT_EQ(ends(coedge).second, ends(next).first)
                    << "loop " << number << ", coedge " << coedge;
                coedge = next;
                if (coedge == first)
                    break;
            }
            EXPECT_EQ(coedge, first) << "loop " << number << " does not close";
        }
        EXPECT_GT(loops, 0);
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
    ExpectLoopsChain(text);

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
    ExpectLoopsChain(text);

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
         {Case{old, &others, Acad::eInvalidInput},
          Case{dir / "missing" / "out.sat", &solids, Acad::eCantOpenFile},
          Case{"", &solids, Acad::eInvalidInput}, Case{"/dev/full", &solids, Acad::eFileAccessErr}}) {
        EXPECT_EQ(AcDbBody::acisOut(c.path.wstring().c_str(), *c.entities), c.status) << c.path;
        EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"old.sat"}) << c.path;
        EXPECT_EQ(kortest::ReadFile(old), "kept") << c.path;
    }
    EXPECT_EQ(AcDbBody::acisOut(nullptr, solids), Acad::eInvalidInput);
}

// A folder the writer may not write into: the file there stays as it was and
// nothing is added. Root writes into any folder, so as root the output runs
// in a child process as the unprivileged user "nobody".
TEST_F(SatOutputTest, ReadOnlyFolderKeepsItsFile)
{
    kortest::ScratchDir dir;
    const fs::path old = dir / "old.sat";
    kortest::WriteFile(old, "kept");
    const AcDbVoidPtrArray solids = Entities({arxtest::NewSolid("BOX 0,0,0 1,1,1")});
    const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(dir.path(), writable, fs::perm_options::remove);
    int status = -1;
    if (geteuid() != 0) {
        status = AcDbBody::acisOut(old.wstring().c_str(), solids);
    } else {
        // Readable and searchable by everyone, writable by no one.
        fs::permissions(dir.path(),
                        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        fs::perm_options::add);
        status = AsNobody([&] { return int(AcDbBody::acisOut(old.wstring().c_str(), solids)); });
    }
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
    if (status == kNoUser)
        GTEST_SKIP() << "cannot run as the unprivileged user nobody";
    EXPECT_EQ(status, Acad::eCantOpenFile);
    EXPECT_EQ(Files(dir.path()), std::vector<std::string>{"old.sat"});
    EXPECT_EQ(kortest::ReadFile(old), "kept");
}

} // namespace
