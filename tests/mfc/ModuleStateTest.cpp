#include "FrontEndScope.h"
#include "CStringPrinter.h"

#include <gtest/gtest.h>

namespace {

using ShowDialog = INT_PTR (*)(BOOL);
using InitCount = int (*)();
using AppName = const wchar_t* (*)();

// The test program's own application object.
class TestApp : public CWinApp
{
  public:
    TestApp() : CWinApp(L"Module Tests") {}
} theApp;

TEST(ModuleState, EachModuleHasItsResourcesAndApplication)
{
    QueuedFrontEnd queued;
    const FrontEndScope frontEndScope(queued);
    HMODULE module = LoadLibraryW(CString(MFC_TEST_MODULE));
    ASSERT_NE(module, nullptr);
    auto show = reinterpret_cast<ShowDialog>(GetProcAddress(module, "ShowModuleDialog"));
    auto initCount = reinterpret_cast<InitCount>(GetProcAddress(module, "ModuleInitCount"));
    auto appName = reinterpret_cast<AppName>(GetProcAddress(module, "ModuleAppName"));
    ASSERT_TRUE(show && initCount && appName);

    // The module's dialog is found while its state is current, not otherwise.
    queued.Queue(L"OK");
    EXPECT_EQ(show(TRUE), IDOK);
    EXPECT_EQ(queued.Record().at(0).caption, L"Module Dialog");
    EXPECT_EQ(show(FALSE), -1);

    // The application object of the module is its own, initialised once.
    EXPECT_EQ(initCount(), 1);
    EXPECT_EQ(initCount(), 1);
    EXPECT_STREQ(appName(), L"mfc_test_module");
    EXPECT_EQ(AfxGetApp(), &theApp);
    EXPECT_STREQ(AfxGetAppName(), L"Module Tests");
    EXPECT_EQ(AfxGetStaticModuleState(), AfxGetAppModuleState());
    EXPECT_FALSE(AfxGetAppModuleState()->m_bDLL);

    // Joined to the chain as an extension module, its dialogs are found
    // without switching state.
    AFX_EXTENSION_MODULE extension;
    ASSERT_TRUE(AfxInitExtensionModule(extension, module));
    {
        CDynLinkLibrary link(extension);
        queued.Queue(L"OK");
        EXPECT_EQ(show(FALSE), IDOK);
    }
    EXPECT_EQ(show(FALSE), -1);
    AfxTermExtensionModule(extension);
    EXPECT_FALSE(AfxInitExtensionModule(extension, nullptr));
}

} // namespace
