/*
 * Tests AcEdCommandStack's registration and name lookup directly, then drives ArxCommandLine over
 * the host console with scripted input. Commands are registered under a group with a global and a
 * local name; lookup accepts the forms a user would type, and the newest group to register a name
 * wins. CommandLineRunTest fills its own stack with test commands in group T and adds a line with
 * handle 0x20, and Run feeds a script through ArxCommandLine, whose result tells whether the
 * script ran to its end.
 */
#include "HostTest.h"

#include "AcEdCommandStack.h"
#include "ArxCommandLine.h"
#include "ArxHost.h"
#include "Utf8.h"
#include "WaitingCommand.h"
#include "arx.h"

namespace {

TEST(CommandStackTest, NamesLookUpAsTheCommandLineTypesThem)
{
    AcEdCommandStack stack;
    // An empty lambda is enough, as these lookups never invoke the command.
    const AcRxFunctionPtr function = [] {};
    ASSERT_EQ(stack.addCommand(L"Kor_Test", L"_Export", L"Export", ACRX_CMD_TRANSPARENT, function),
              Acad::eOk);
    const struct
    {
        const wchar_t* typed;
        bool found;
    } cases[] = {
        {L"Export", true},    {L"EXPORT", true},   {L"_Export", true}, {L"_export", true},
        {L"'Export", true},   {L"'_Export", true}, {L".Export", true}, {L"'._EXPORT", true},
        {L"Expor", false},    {L"Exports", false}, {L"", false},       {L"'", false},
        {L"__Export", true}, // "_" and the global name
        {L"Kor_Test", false},
    };
    // Lookup ignores case and accepts leading ', . and _ prefixes, even combined as '._; with one
    // _ stripped, __Export matches the global name. Partial or extended names, the empty string, a
    // lone quote and the group name all fail.
    for (const auto& c : cases)
        EXPECT_EQ(stack.lookup(c.typed) != nullptr, c.found) << Utf8::Encode(c.typed);
}

TEST(CommandStackTest, DuplicatesAreRefusedAndRemovalWorksByGroupAndGlobalName)
{
    AcEdCommandStack stack;
    const AcRxFunctionPtr first = [] {};
    const AcRxFunctionPtr second = [] { acutPrintf(L"second"); };
    ASSERT_EQ(stack.addCommand(L"A", L"_Go", L"Go", ACRX_CMD_MODAL, first), Acad::eOk);
    // Group names compare without case, so "a" is group A, and a global name already there is
    // refused even in another case.
    EXPECT_EQ(stack.addCommand(L"a", L"_GO", L"Other", ACRX_CMD_MODAL, first), Acad::eDuplicateKey);
    // A local name repeated within the group is refused too, whatever the new global name.
    EXPECT_EQ(stack.addCommand(L"A", L"_Other", L"go", ACRX_CMD_MODAL, first), Acad::eDuplicateKey);
    EXPECT_EQ(stack.addCommand(L"A", nullptr, L"x", ACRX_CMD_MODAL, first), Acad::eInvalidInput);
    EXPECT_EQ(stack.addCommand(L"A", L"_x", L"x", ACRX_CMD_MODAL, nullptr), Acad::eInvalidInput);

    // The same names in a newer group win the lookup until that group goes.
    ASSERT_EQ(stack.addCommand(L"B", L"_Go", L"Go", ACRX_CMD_TRANSPARENT, second), Acad::eOk);
    ASSERT_NE(stack.lookup(L"Go"), nullptr);
    EXPECT_EQ(stack.lookup(L"Go")->group, L"B");
    // Removing group "b" without regard to case uncovers group A's command again.
    EXPECT_EQ(stack.removeGroup(L"b"), Acad::eOk);
    EXPECT_EQ(stack.lookup(L"Go")->group, L"A");

    EXPECT_EQ(stack.removeCmd(L"A", L"Go"), Acad::eKeyNotFound); // by global name only
    // Removal by global name ignores case; afterwards lookup finds nothing and a second removal
    // reports eKeyNotFound.
    EXPECT_EQ(stack.removeCmd(L"A", L"_go"), Acad::eOk);
    EXPECT_EQ(stack.lookup(L"Go"), nullptr);
    EXPECT_EQ(stack.removeCmd(L"A", L"_Go"), Acad::eKeyNotFound);
}

// Commands that the command-line tests run: one that waits at the selection
// prompt, transparent ones that print, and a modal one.
class CommandLineRunTest : public HostTest
{
  protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // waitingSelection is reset for each test so that a result left by an earlier test cannot
        // satisfy the checks.
        waitingSelection = 0;
        m_stack.addCommand(L"T", L"_Wait", L"Wait", ACRX_CMD_MODAL, WaitAtSelection);
        m_stack.addCommand(L"T", L"_Ping", L"Ping", ACRX_CMD_TRANSPARENT, [] { acutPrintf(L"pong\n"); });
        m_stack.addCommand(L"T", L"_TWait", L"TWait", ACRX_CMD_TRANSPARENT, WaitAtSelection);
        m_stack.addCommand(L"T", L"_Modal", L"Modal", ACRX_CMD_MODAL, [] { acutPrintf(L"modal ran\n"); });
        // Handle 0x20 is the line that the scripts select by typing #20.
        arxtest::AddToModelSpace(new AcDbLine, 0x20);
    }

    bool Run(const std::string& script)
    {
        arxtest::SetInput(script);
        // The command line uses the host's shared console, so SetInput and Transcript apply to it,
        // together with this fixture's own stack.
        ArxCommandLine commandLine(ArxHost::instance().console(), m_stack);
        return commandLine.run();
    }

    AcEdCommandStack m_stack;
};

TEST_F(CommandLineRunTest, TransparentCommandRunsWhileAPromptWaitsAndThePromptResumes)
{
    // Trace: Wait reaches "Select objects", 'Ping runs transparently and prints pong, the prompt
    // asks again and #20 finds the line, and the blank line ends the selection with RTNORM.
    EXPECT_TRUE(Run("Wait\n'Ping\n#20\n\n"));
    EXPECT_EQ(waitingSelection, RTNORM);
    EXPECT_NE(arxtest::Transcript().find(L"Select objects: 'Ping\npong\n"), std::wstring::npos)
        << arxtest::Transcript();
    EXPECT_NE(arxtest::Transcript().find(L"Select objects: #20\n1 found\n"), std::wstring::npos);
}

TEST_F(CommandLineRunTest, RefusedTransparentLinesAskAgain)
{
    // A modal command, a nested transparent one and an unknown name are
    // refused inside the waiting prompt, which keeps waiting.
    EXPECT_FALSE(Run("Wait\n'Modal\n'TWait\n'Ping\n\n'Nope\n#20\n\n"));
    const std::wstring transcript = arxtest::Transcript();
    EXPECT_NE(transcript.find(L"The command Modal cannot be used transparently."), std::wstring::npos)
        << transcript;
    // The refused modal command never ran.
    EXPECT_EQ(transcript.find(L"modal ran"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"Transparent commands cannot be nested."), std::wstring::npos);
    EXPECT_NE(transcript.find(L"Unknown command \"'Nope\"."), std::wstring::npos);
    // Despite the refused lines, the selection still finishes with RTNORM.
    EXPECT_EQ(waitingSelection, RTNORM);
}

TEST_F(CommandLineRunTest, ScriptOutcomes)
{
    const struct
    {
        const char* script;
        bool ranToItsEnd;
    } cases[] = {
        {"", true},
        {"; comment only\n\n*Cancel*\n", true},
        {"Ping\n_modal\n'ping\n", true},
        {"Unknown\nPing\n", false}, // an unknown command
        {"Wait\n#20\n", false},     // the input ran out at the prompt
    };
    for (const auto& c : cases) {
        // Each script starts from a reset host so that input and state from the previous case
        // don't carry over.
        arxtest::ResetHost();
        EXPECT_EQ(Run(c.script), c.ranToItsEnd) << c.script;
    }
    EXPECT_EQ(waitingSelection, RTCAN); // the last script cancelled the selection
}

TEST_F(CommandLineRunTest, DialogAnswersAreNeverCommands)
{
    arxtest::SetInput("'Ping\n");
    std::wstring line;
    ArxConsole& console = ArxHost::instance().console();
    // The hook fails the test if the console treats the dialog reply as a command; it is cleared
    // afterwards so it cannot outlive this test.
    console.setCommandHook([](const std::wstring&) { ADD_FAILURE() << "a dialog answer ran as a command"; });
    EXPECT_EQ(console.ask(L"", line, ArxConsole::Asker::Dialog), ArxConsole::Reply::Line);
    console.setCommandHook({});
    // The reply keeps its leading quote, unparsed.
    EXPECT_EQ(line, L"'Ping");
}

} // namespace
