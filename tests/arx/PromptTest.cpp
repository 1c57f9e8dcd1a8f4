#include <string>

#include "HostTest.h"

#include "arx.h"

namespace {

// A drawing of one entity of each kind that a point can pick, apart from
// each other: a line along x from 0 to 10, a circle of radius 2 about
// (20, 0), a face with corners (30, 0) and (32, 2), a point at (40, 0), a
// polyface triangle (50, 0) (52, 0) (50, 2), a box from (60, 0), and a polygon
// mesh of two rows of three vertices at x = 70, 71 and 74, y = 0 and y = 2.
class PickTest : public HostTest
{
  protected:
    void SetUp() override
    {
        HostTest::SetUp();
        m_line = arxtest::AddToModelSpace(new AcDbLine({0, 0, 0}, {10, 0, 0}), 0xA1);
        m_circle = arxtest::AddToModelSpace(new AcDbCircle({20, 0, 0}, {0, 0, 1}, 2.0), 0xA2);
        auto* face = new AcDbFace;
        const AcGePoint3d corners[4] = {{30, 0, 0}, {32, 0, 0}, {32, 2, 0}, {30, 2, 0}};
        for (Adesk::UInt16 k = 0; k < 4; ++k)
            face->setVertexAt(k, corners[k]);
        m_face = arxtest::AddToModelSpace(face, 0xA3);
        m_point = arxtest::AddToModelSpace(new AcDbPoint({40, 0, 5}), 0xA4);
        auto* mesh = new AcDbPolyFaceMesh;
        for (const AcGePoint3d& p : {AcGePoint3d(50, 0, 0), AcGePoint3d(52, 0, 0), AcGePoint3d(50, 2, 0)})
            mesh->appendVertex(new AcDbPolyFaceMeshVertex(p));
        mesh->appendFaceRecord(new AcDbFaceRecord(1, 2, 3, 0));
        m_mesh = arxtest::AddToModelSpace(mesh, 0xA5);
        m_box = arxtest::AddToModelSpace(arxtest::NewSolid("BOX 60,0,0 2,2,2"), 0xB6);
        auto* grid = new AcDbPolygonMesh;
        grid->setMSize(2);
        grid->setNSize(3);
        for (double y : {0.0, 2.0})
            for (double x : {70.0, 71.0, 74.0})
                grid->appendVertex(new AcDbPolygonMeshVertex(AcGePoint3d(x, y, 0)));
        m_grid = arxtest::AddToModelSpace(grid, 0xB7);
    }

    // Runs one pick on the reply; the id and point picked on RTNORM.
    int Pick(const std::string& reply, AcDbObjectId& id, AcGePoint3d& at)
    {
        arxtest::SetInput(reply + "\n");
        ads_name name;
        ads_point point;
        const int status = acedEntSel(L"Pick: ", name, point);
        if (status == RTNORM) {
            EXPECT_EQ(acdbGetObjectId(id, name), Acad::eOk);
            at = {point[0], point[1], point[2]};
        }
        return status;
    }

    static int Errno()
    {
        int value = -1;
        resbuf rb{};
        EXPECT_EQ(acedGetVar(L"ERRNO", &rb), RTNORM);
        value = rb.resval.rint;
        return value;
    }

    AcDbObjectId m_line, m_circle, m_face, m_point, m_mesh, m_box, m_grid;
};

TEST_F(PickTest, HandlesAndPointsPickTheirEntity)
{
    struct Case
    {
        const char* reply;
        Adesk::UInt64 handle;
        AcGePoint3d at;
    };
    for (const Case& c : {
             Case{"#A2", 0xA2, {0, 0, 0}},
             Case{"  #a3 1.5,-2,3e1 ", 0xA3, {1.5, -2, 30}},
             Case{"5,0", 0xA1, {5, 0, 0}},
             Case{"10,0,7", 0xA1, {10, 0, 7}},
             Case{"22,0", 0xA2, {22, 0, 0}},
             Case{"21.4142135623731,1.4142135623731", 0xA2, {21.4142135623731, 1.4142135623731, 0}},
             Case{"31,2", 0xA3, {31, 2, 0}},
             Case{"40,0", 0xA4, {40, 0, 0}},
             Case{"51,1", 0xA5, {51, 1, 0}},
             Case{"61,1", 0xB6, {61, 1, 0}},
             // Polygon mesh edges along a row and between the two rows.
             Case{"72,2", 0xB7, {72, 2, 0}},
             Case{"71,1", 0xB7, {71, 1, 0}},
             Case{"74,0.5", 0xB7, {74, 0.5, 0}},
         }) {
        AcDbObjectId id;
        AcGePoint3d at;
        ASSERT_EQ(Pick(c.reply, id, at), RTNORM) << c.reply;
        EXPECT_EQ(arxtest::HandleOf(id), c.handle) << c.reply;
        EXPECT_EQ(at.x, c.at.x) << c.reply;
        EXPECT_EQ(at.y, c.at.y) << c.reply;
        EXPECT_EQ(at.z, c.at.z) << c.reply;
    }
    EXPECT_EQ(arxtest::Transcript().find(L"Pick: #A2\n"), 0u);
}

TEST_F(PickTest, EmptyRepliesMissesAndCancelsGiveTheirResults)
{
    ads_name name;
    AcDbObjectId id;
    AcGePoint3d at;
    struct Case
    {
        const char* reply;
        int status;
        int errnoValue;
    };
    // (72, 1) lies on the line from the end of the polygon mesh's first row
    // to the start of its second, which is no edge.
    for (const Case& c : {Case{"", RTERROR, 52}, Case{"   ", RTERROR, 52}, Case{"5,0.1", RTERROR, 7},
                          Case{"31,1", RTERROR, 7}, Case{"72,1", RTERROR, 7}, Case{"#FF", RTERROR, 7},
                          Case{"*Cancel*", RTCAN, 7}}) {
        EXPECT_EQ(Pick(c.reply, id, at), c.status) << c.reply;
        EXPECT_EQ(Errno(), c.errnoValue) << c.reply;
    }
    // Erased entities and records that are not entities are not picked.
    ASSERT_EQ(acdbGetAdsName(name, m_line), Acad::eOk);
    ASSERT_EQ(acdbEntDel(name), RTNORM);
    EXPECT_EQ(Pick("#A1", id, at), RTERROR);
    EXPECT_EQ(Pick("5,0", id, at), RTERROR);
    arxtest::SetInput("");
    ads_point point;
    EXPECT_EQ(acedEntSel(nullptr, name, point), RTCAN);
    EXPECT_NE(arxtest::Transcript().find(L"Select object: \n"), std::wstring::npos);
}

TEST_F(PickTest, RepliesThatAreNoPickAskAgain)
{
    arxtest::SetInput("hello\n#\n#A1 1,2,3,4\n1,,2\nnan,0\n#A1 5,0\n");
    ads_name name;
    ads_point point;
    ASSERT_EQ(acedEntSel(L"Pick: ", name, point), RTNORM);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, name), Acad::eOk);
    EXPECT_EQ(id, m_line);
    EXPECT_EQ(point[0], 5.0);
    size_t refusals = 0;
    for (size_t at = arxtest::Transcript().find(L"*Invalid selection*"); at != std::wstring::npos;
         at = arxtest::Transcript().find(L"*Invalid selection*", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 5u);
}

TEST_F(PickTest, OverlappingEntitiesGiveTheLastDrawn)
{
    const AcDbObjectId over = arxtest::AddToModelSpace(new AcDbLine({5, -1, 0}, {5, 1, 0}));
    AcDbObjectId id;
    AcGePoint3d at;
    ASSERT_EQ(Pick("5,0", id, at), RTNORM);
    EXPECT_EQ(id, over);
}

using KeywordTest = HostTest;

// Sets up the keywords and answers one keyword prompt; the keyword on RTNORM.
int AskKeyword(const wchar_t* list, const std::string& reply, std::wstring& keyword, size_t size = 20)
{
    EXPECT_EQ(acedInitGet(0, list), RTNORM);
    arxtest::SetInput(reply + "\n");
    std::wstring buffer(size, L'?');
    const int status = acedGetKword(L"Choose: ", buffer.data(), size);
    if (status == RTNORM)
        keyword = buffer.c_str();
    return status;
}

TEST_F(KeywordTest, CapitalsAbbreviateAndAnyCaseMatches)
{
    struct Case
    {
        const wchar_t* list;
        const char* reply;
        const wchar_t* keyword;
    };
    for (const Case& c : {
             Case{L"Yes No", "y", L"Yes"},
             Case{L"Yes No", "YES", L"Yes"},
             Case{L"Yes No", " n ", L"No"},
             Case{L"Yes No", "nO", L"No"},
             Case{L"LType eXit width", "lt", L"LType"},
             Case{L"LType eXit width", "LTY", L"LType"},
             Case{L"LType eXit width", "x", L"eXit"},
             Case{L"LType eXit width", "Exit", L"eXit"},
             Case{L"LType eXit width", "WIDTH", L"width"},
             Case{L"  Fast   Slow ", "s", L"Slow"},
         }) {
        std::wstring keyword;
        EXPECT_EQ(AskKeyword(c.list, c.reply, keyword), RTNORM) << c.reply;
        EXPECT_EQ(keyword, c.keyword) << c.reply;
    }
}

TEST_F(KeywordTest, OtherRepliesAreRefusedUntilAKeywordComes)
{
    // Only the whole word or the abbreviation: "ex", "l", "wid", "Ye s" name nothing.
    std::wstring keyword;
    EXPECT_EQ(AskKeyword(L"LType eXit width Yes", "ex\nl\nwid\nYe s\n*Cancel*", keyword), RTCAN);
    size_t refusals = 0;
    for (size_t at = arxtest::Transcript().find(L"Invalid option keyword.\n"); at != std::wstring::npos;
         at = arxtest::Transcript().find(L"Invalid option keyword.\n", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 4u);
    EXPECT_EQ(AskKeyword(L"Yes No", "maybe\nno", keyword), RTNORM);
    EXPECT_EQ(keyword, L"No");
}

TEST_F(KeywordTest, EmptyReplyCancelEndOfInputAndSetUp)
{
    std::wstring keyword = L"untouched";
    EXPECT_EQ(AskKeyword(L"Yes No", "", keyword), RTNONE);
    EXPECT_EQ(AskKeyword(L"Yes No", "*Cancel*", keyword), RTCAN);
    EXPECT_EQ(acedInitGet(0, L"Yes No"), RTNORM);
    arxtest::SetInput("");
    ACHAR buffer[20];
    EXPECT_EQ(acedGetKword(L"Choose: ", buffer, 20), RTCAN);
    EXPECT_EQ(keyword, L"untouched");

    // The keywords serve one input call; without them nothing is asked.
    arxtest::SetInput("Yes\n");
    EXPECT_EQ(acedGetKword(L"Again: ", buffer, 20), RTERROR);
    EXPECT_EQ(arxtest::Transcript().find(L"Again: "), std::wstring::npos);
    EXPECT_EQ(acedInitGet(0, L"Yes No"), RTNORM);
    ads_name name;
    ads_point point;
    arxtest::SetInput("\n");
    EXPECT_EQ(acedEntSel(nullptr, name, point), RTERROR);
    EXPECT_EQ(acedGetKword(L"Again: ", buffer, 20), RTERROR);

    // A list with a control character sets nothing up; a blank one has no keywords.
    EXPECT_EQ(acedInitGet(0, L"Yes\nNo"), RTERROR);
    EXPECT_EQ(acedGetKword(L"Again: ", buffer, 20), RTERROR);
    EXPECT_EQ(acedInitGet(0, L"   "), RTNORM);
    EXPECT_EQ(acedGetKword(L"Again: ", buffer, 20), RTERROR);

    // A keyword longer than the caller's buffer is refused, never cut short.
    EXPECT_EQ(AskKeyword(L"Yes Enormous", "e", keyword, 8), RTERROR);
    EXPECT_EQ(AskKeyword(L"Yes Enormous", "e", keyword, 9), RTNORM);
    EXPECT_EQ(keyword, L"Enormous");
}

} // namespace
