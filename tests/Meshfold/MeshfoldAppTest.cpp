/*
 * Loads the plug-in library from the test binary's own folder before each test, the way the host
 * loads it, and unloads every module afterwards. Commands run through a command line that reads a
 * script of typed replies. The test then searches the transcript of prompts and answers for
 * expected text. The fixture's front end routes the plug-in's dialogs and message boxes to the
 * console for the whole test. A scratch folder holds the symlinks, opener scripts and exported
 * files that the tests create.
 */
#include "HostTest.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "AcEdCommandStack.h"
#include "AcRxDynamicLinker.h"
#include "ArxCommandLine.h"
#include "ArxFrontEnd.h"
#include "ArxHost.h"
#include "ArxMenus.h"
#include "TestSupport.h"
#include "Utf8.h"
#include "WaitingCommand.h"
#include "arx.h"

namespace {

// Resolves the running executable through /proc/self/exe, so the plug-in, its menu and its help
// file are found beside the test binary whatever the working directory is; canonical throws if the
// link cannot be resolved.
std::filesystem::path BinDir()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}

// The exact line the plug-in prints when its help file cannot be opened; one test requires it in
// the transcript, another requires its absence.
constexpr wchar_t kHelpWarning[] =
    L"Meshfold for AutoCAD 2009 version 1.0: Error displaying Meshfold for AutoCAD help file.";

// The plug-in loaded as the host loads it, with the command line as the
// front end of its dialogs and boxes.
class MeshfoldAppTest : public HostTest
{
  protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The menu registry is a singleton shared across tests, so it is emptied before loading;
        // the group found later is then the one this load added.
        ArxMenus::instance().clear();
        // A failed load stops the test before its body runs and reports the linker's last error,
        // encoded as UTF-8.
        ASSERT_TRUE(acrxDynamicLinker->loadModule(m_plugin)) << Utf8::Encode(acrxDynamicLinker->lastError());
    }
    void TearDown() override
    {
        // Unloads every module, not only the plug-in, so the next test's load starts from nothing
        // loaded.
        acrxDynamicLinker->unloadAll();
        ArxMenus::instance().clear();
        HostTest::TearDown();
    }

    bool Run(const std::string& script)
    {
        // The script is queued before the command line is built, so every command it starts reads
        // its replies from the same input.
        arxtest::SetInput(script);
        ArxCommandLine commandLine(ArxHost::instance().console(), *acedRegCmds);
        return commandLine.run();
    }

    // Built from BinDir, so it is an absolute path; later checks pass this same string to the
    // linker's queries.
    const std::wstring m_plugin = Utf8::Decode((BinDir() / "libMeshfold.so").string());
    ArxFrontEnd m_frontEnd{ArxHost::instance().console()};
    // Declared after m_frontEnd so the front end exists when the scope is built; members are
    // destroyed in reverse order, so the scope ends before the front end goes away.
    FrontEndScope m_frontEndScope{m_frontEnd};
    kortest::ScratchDir m_scratch;
};

TEST_F(MeshfoldAppTest, CommandsExistUnderBothNamesAfterLoadingAndAreGoneAfterUnloading)
{
    const wchar_t* const names[] = {L"Meshfold", L"MeshfoldHelp", L"MeshfoldAbout"};
    for (const wchar_t* name : names) {
        // Each command is looked up both as typed and with the leading underscore, and both forms
        // must lead to the same entry with the same group, names and transparency.
        for (const std::wstring& typed : {std::wstring(name), L"_" + std::wstring(name)}) {
            const AcEdCommandStack::Command* command = acedRegCmds->lookup(typed);
            ASSERT_NE(command, nullptr) << Utf8::Encode(typed);
            EXPECT_EQ(command->group, L"Kor_Meshfold");
            EXPECT_EQ(command->globalName, L"_" + std::wstring(name));
            EXPECT_EQ(command->localName, name);
            EXPECT_TRUE(command->transparent());
        }
    }
    // The same plug-in under another path is not loaded a second time.
    const auto link = m_scratch / "libLinked.so";
    // A symlink to the same library under a new file name. Loading through it still succeeds, but
    // the command count stays at three, so the commands were not registered a second time.
    std::filesystem::create_symlink(BinDir() / "libMeshfold.so", link);
    EXPECT_TRUE(acrxDynamicLinker->loadModule(Utf8::Decode(link.string())));
    EXPECT_EQ(acedRegCmds->commands().size(), 3u);

    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(m_plugin));
    EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(m_plugin));

    // Unloading removes all three commands, yet the menu group the plug-in loaded is kept.
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(m_plugin));
    for (const wchar_t* name : names)
        EXPECT_EQ(acedRegCmds->lookup(name), nullptr) << Utf8::Encode(name);
    EXPECT_NE(ArxMenus::instance().findGroup(L"Meshfold"), nullptr); // the menu stays loaded

    // Loading again registers the commands again.
    ASSERT_TRUE(acrxDynamicLinker->loadModule(m_plugin));
    EXPECT_NE(acedRegCmds->lookup(L"Meshfold"), nullptr);
}

TEST_F(MeshfoldAppTest, OtherMessagesAreAnsweredWithoutEffect)
{
    using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
    HMODULE module = nullptr;
    // Gets the handle of the plug-in that SetUp already loaded, without adding a reference that
    // would keep it loaded.
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, m_plugin.c_str(), &module));
    const auto entryPoint = reinterpret_cast<EntryPoint>(GetProcAddress(module, "acrxEntryPoint"));
    ASSERT_NE(entryPoint, nullptr);
    // Sends a spread of codes, including negative and large values, with a null argument; every
    // one must return kRetOK.
    for (int message : {0, 3, 4, 5, 6, 10, 15, 16, 1000, -1})
        EXPECT_EQ(entryPoint(static_cast<AcRx::AppMsgCode>(message), nullptr), AcRx::kRetOK) << message;
    // The commands are still there and still three, so none of these messages unloaded them or
    // registered them again.
    EXPECT_NE(acedRegCmds->lookup(L"MeshfoldAbout"), nullptr);
    EXPECT_EQ(acedRegCmds->commands().size(), 3u);
}

TEST_F(MeshfoldAppTest, MenuAndHelpComeFromThePluginFolder)
{
    const ArxMenus::Group* group = ArxMenus::instance().findGroup(L"Meshfold");
    ASSERT_NE(group, nullptr);
    // The menu file is found next to the plug-in, not in the working directory.
    EXPECT_EQ(group->path, Utf8::Decode((BinDir() / "Meshfold.mnu").string()));
    ASSERT_EQ(ArxMenus::instance().menuBar().size(), 1u);
    EXPECT_EQ(ArxMenus::instance().menuBar()[0].alias, L"pop1");
    ASSERT_EQ(group->pullDowns.size(), 1u);
    std::wstring macros;
    for (const ArxMenus::Item& item : group->pullDowns[0].items)
        macros += item.macro + L" ";
    // Each item's macro is followed by one space. The double space after '_Meshfold shows that
    // this macro already ends with a space of its own. The leading apostrophe runs each command
    // transparently.
    EXPECT_EQ(macros, L"'_Meshfold  '_MeshfoldHelp '_MeshfoldAbout ");

    // The opener is handed the help file beside the plug-in.
    const auto opened = m_scratch / "opened";
    const auto opener = m_scratch / "opener";
    // The opener script writes its first argument, with no newline, into the file named 'opened';
    // this records exactly what the plug-in handed over.
    kortest::WriteFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.string() + "'\n");
    // owner_all includes execute, so the plug-in can run the script as a program.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Makes the plug-in hand its help file to the script instead of a real viewer, for as long as
    // this variable is in scope.
    const kortest::ScopedEnv environment("KOR_OPEN_COMMAND", opener.c_str());
    EXPECT_TRUE(Run("MeshfoldHelp\n"));
    // The one argument received is the .chm file beside the plug-in.
    EXPECT_EQ(kortest::ReadFile(opened), (BinDir() / "Meshfold.chm").string());
    EXPECT_EQ(arxtest::Transcript().find(kHelpWarning), std::wstring::npos) << arxtest::Transcript();
}

TEST_F(MeshfoldAppTest, HelpThatCannotBeOpenedShowsTheWarningAndEndsNormally)
{
    // /bin/false always exits with failure, so every attempt to open help fails.
    const kortest::ScopedEnv environment("KOR_OPEN_COMMAND", "/bin/false");
    // MeshfoldAbout runs after the failed help, showing that the command line goes on normally
    // after the warning.
    EXPECT_TRUE(Run("MeshfoldHelp\nMeshfoldAbout\n"));
    const std::wstring transcript = arxtest::Transcript();
    EXPECT_NE(transcript.find(kHelpWarning), std::wstring::npos) << transcript;
    EXPECT_NE(transcript.find(L"Command: MeshfoldAbout\nAbout: Meshfold for AutoCAD 2009 version 1.0"),
              std::wstring::npos)
        << transcript;
}

// A DXF entities section with two 3DFACE entities. A1 is a unit square in the plane z = 0. A2 lies
// at z = 1, and its fourth corner repeats its third, so it is a triangle.
constexpr char kTwoFaces[] = "0\nSECTION\n2\nENTITIES\n"
                             "0\n3DFACE\n5\nA1\n8\n0\n62\n1\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
                             "12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n"
                             "0\n3DFACE\n5\nA2\n8\n0\n62\n3\n10\n0\n20\n0\n30\n1\n11\n1\n21\n0\n31\n1\n"
                             "12\n1\n22\n1\n32\n1\n13\n1\n23\n1\n33\n1\n"
                             "0\nENDSEC\n0\nEOF\n";

TEST_F(MeshfoldAppTest, ExportStartsTransparentlyWhileAnotherCommandWaits)
{
    ASSERT_TRUE(arxtest::LoadDxfText(kTwoFaces).ok);
    // A modal host command that stops at an object-selection prompt, so the export can be started
    // transparently from inside it.
    ASSERT_EQ(acedRegCmds->addCommand(L"Host", L"_Wait", L"Wait", ACRX_CMD_MODAL, WaitAtSelection),
              Acad::eOk);
    // The options dialog saves its choice under this folder, which keeps the stored settings
    // inside the scratch folder.
    const kortest::ScopedEnv registry("KOR_REGISTRY_DIR", (m_scratch / "registry").c_str());
    const auto output = m_scratch / "faces.vtk";
    // Cleared here so the later check proves that the waiting command itself set it to RTNORM
    // after resuming.
    waitingSelection = 0;

    // Wait prompts for objects. '_Meshfold is typed at that prompt. ALL selects both faces, the
    // empty line ends its selection, then the path, ASCII and OK answer the export. Back at Wait's
    // prompt, #A2 picks the second face by handle, and the empty line ends Wait.
    const bool ran = Run("Wait\n'_Meshfold\nALL\n\n" + output.string() + "\nASCII\nOK\n#A2\n\n");
    // The host group is removed before any check, so the extra command is gone whatever the
    // outcome.
    acedRegCmds->removeGroup(L"Host");
    EXPECT_TRUE(ran);
    const std::wstring transcript = arxtest::Transcript();
    EXPECT_NE(transcript.find(L"Command: Wait\nSelect objects: '_Meshfold\nSelect objects: ALL\n2 found"),
              std::wstring::npos)
        << transcript;
    EXPECT_NE(transcript.find(L"Successfully exported 2 meshes to a VTK file\n"), std::wstring::npos);
    EXPECT_NE(transcript.find(L"Select objects: #A2\n1 found\n"), std::wstring::npos);
    EXPECT_EQ(waitingSelection, RTNORM); // the waiting command went on after the export
    EXPECT_TRUE(std::filesystem::exists(output));
}

} // namespace
