/*
 * Drives menu loading and the menu-bar command through the ArxMenus singleton. The singleton
 * outlives a single test, so SetUp and TearDown clear it around the host reset. WriteMenu puts a
 * menu file in the fixture's scratch directory and returns its path as a wide string for the
 * commands. Loading records the group with its pull-downs, and acedMenuCmd inserts those
 * pull-downs into the menu bar or removes them from it.
 */
#include "HostTest.h"

#include "AcedCommand.h"
#include "ArxMenus.h"
#include "TestSupport.h"
#include "Utf8.h"
#include "arx.h"

namespace {

class MenuTest : public HostTest
{
  protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The singleton keeps groups across tests, so it is cleared after the host reset and again
        // before the base teardown check.
        ArxMenus::instance().clear();
    }
    void TearDown() override
    {
        ArxMenus::instance().clear();
        HostTest::TearDown();
    }

    std::wstring WriteMenu(const std::string& text)
    {
        const auto path = m_scratch / "Tools.mnu";
        kortest::WriteFile(path, text);
        return Utf8::Decode(path.string());
    }

    kortest::ScratchDir m_scratch;
};

// Mixes CRLF and LF line ends and includes a comment line, three aliases for one pull-down, a
// separator and help strings.
constexpr char kMenu[] = "// a comment\r\n"
                         "***MENUGROUP=Tools\r\n"
                         "***POP1\n"
                         "**pop1\n"
                         "**first\n"
                         "ID_Menu [&Tools]\n"
                         "ID_Go   [&Go]'_Go\n"
                         "        [--]\n"
                         "***POP2\n"
                         "[Second]\n"
                         "***HELPSTRINGS\n"
                         "ID_Go [Goes]\n";

TEST_F(MenuTest, MenuLoadRecordsTheGroupAndItsPullDowns)
{
    const std::wstring path = WriteMenu(kMenu);
    ASSERT_EQ(acedCommand(RTSTR, L"_menuload", RTSTR, path.c_str(), RTNONE), RTNORM);
    // The file names the group "Tools", so finding it by "TOOLS" shows the lookup ignores case.
    const ArxMenus::Group* group = ArxMenus::instance().findGroup(L"TOOLS");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->path, path);
    ASSERT_EQ(group->pullDowns.size(), 2u);
    const ArxMenus::PullDown& first = group->pullDowns[0];
    EXPECT_EQ(first.aliases, (std::vector<std::wstring>{L"POP1", L"pop1", L"first"}));
    EXPECT_EQ(first.title, L"&Tools");
    // The first bracketed line becomes the title, so only Go and the separator count as items.
    ASSERT_EQ(first.items.size(), 2u);
    EXPECT_EQ(first.items[0].label, L"&Go");
    EXPECT_EQ(first.items[0].macro, L"'_Go");
    EXPECT_EQ(first.items[1].label, L"--");
    EXPECT_EQ(group->pullDowns[1].title, L"Second");
    EXPECT_EQ(arxtest::Transcript(), L"");

    // Loading the group again replaces it.
    WriteMenu("***MENUGROUP=Tools\n***POP1\n[Only]\n");
    // The uppercase command name without the underscore also loads, and it replaces the group of
    // the same name instead of adding a second one.
    ASSERT_EQ(acedCommand(RTSTR, L"MENULOAD", RTSTR, path.c_str(), RTNONE), RTNORM);
    ASSERT_EQ(ArxMenus::instance().groups().size(), 1u);
    EXPECT_EQ(ArxMenus::instance().groups()[0].pullDowns.size(), 1u);
}

TEST_F(MenuTest, MenuLoadFailuresPrintOneLine)
{
    const std::wstring missing = Utf8::Decode((m_scratch / "Missing.mnu").string());
    EXPECT_EQ(acedCommand(RTSTR, L"_menuload", RTSTR, missing.c_str(), RTNONE), RTERROR);
    EXPECT_EQ(arxtest::Transcript(), L"Cannot open menu file \"" + missing + L"\".\n");

    // The reset clears the transcript, so each check sees only its own one-line message.
    arxtest::ResetHost();
    const std::wstring groupless = WriteMenu("***POP1\n[Tools]\n");
    EXPECT_EQ(acedCommand(RTSTR, L"_menuload", RTSTR, groupless.c_str(), RTNONE), RTERROR);
    EXPECT_EQ(arxtest::Transcript(), L"Menu file \"" + groupless + L"\" names no menu group.\n");
    EXPECT_TRUE(ArxMenus::instance().groups().empty());

    arxtest::ResetHost();
    EXPECT_EQ(acedCommand(RTSTR, L"_menuload", RTNONE), RTERROR); // no path
    EXPECT_EQ(acedCommand(RTSHORT, 1, RTNONE), RTERROR);          // not a text
    EXPECT_EQ(acedCommand(RTSTR, L"_frobnicate", RTSTR, L"x", RTNONE), RTERROR);
    EXPECT_EQ(arxtest::Transcript(), L"Unknown command \"_frobnicate\".\n");
}

TEST_F(MenuTest, MenuCommandsInsertAndRemovePullDowns)
{
    const std::wstring path = WriteMenu(kMenu);
    ASSERT_EQ(acedCommand(RTSTR, L"_menuload", RTSTR, path.c_str(), RTNONE), RTNORM);
    const struct
    {
        const wchar_t* command;
        int result;
        size_t barSize;
    } cases[] = {
        {L"P10=+Tools.pop1", RTNORM, 1}, // past the end: appended
        {L"P1=+tools.POP2", RTNORM, 2},  // before the first
        {L"P2=+Tools.nothing", RTERROR, 2},
        {L"P2=+Other.pop1", RTERROR, 2},
        {L"P2=+Tools", RTERROR, 2},
        {L"P0=+Tools.pop1", RTERROR, 2},
        {L"Px=+Tools.pop1", RTERROR, 2},
        {L"P99999999999999999999=+Tools.pop1", RTERROR, 2},
        {L"P3=-", RTERROR, 2},
        {L"P1=", RTERROR, 2},
        {L"", RTERROR, 2},
        {L"P1=-", RTNORM, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(acedMenuCmd(c.command), c.result) << Utf8::Encode(c.command);
        EXPECT_EQ(ArxMenus::instance().menuBar().size(), c.barSize) << Utf8::Encode(c.command);
    }
    EXPECT_EQ(acedMenuCmd(nullptr), RTERROR);
    ASSERT_EQ(ArxMenus::instance().menuBar().size(), 1u);
    EXPECT_EQ(ArxMenus::instance().menuBar()[0].alias, L"pop1");
}

} // namespace
