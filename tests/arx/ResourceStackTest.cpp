/*
 * Tests that pushing a resource handle on the document manager switches the MFC module state and
 * that popping restores it. It also checks that a scoped override and a host reset undo pushes,
 * and that the main window handle is a real window. The host library's module state is found from
 * the address of one of its symbols.
 */
#include "HostTest.h"

#include "arx.h"

namespace {

using ResourceStackTest = HostTest;

// The module state of the host library, reached through one of its functions.
AFX_MODULE_STATE* HostModule()
{
    // AfxModuleStateOf gets an address inside the host library, here acDocManagerPtr, and so gives
    // that library's module state.
    return AfxModuleStateOf(reinterpret_cast<const void*>(&acDocManagerPtr));
}

TEST_F(ResourceStackTest, PushSwitchesToTheModuleAndPopSwitchesBack)
{
    AFX_MODULE_STATE* program = AfxGetModuleState();
    ASSERT_NE(HostModule(), program);
    HINSTANCE host = HostModule()->m_hCurrentInstanceHandle;
    ASSERT_NE(host, nullptr);

    acDocManager->pushResourceHandle(host);
    EXPECT_EQ(AfxGetModuleState(), HostModule());
    // A null handle selects the application's own module state.
    acDocManager->pushResourceHandle(nullptr); // the program's own
    EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
    EXPECT_EQ(arxtest::ResourceStackDepth(), 2);
    // Pushes that are still open count as leftovers, two here.
    EXPECT_EQ(arxtest::Leftovers(), "2 pushed resource module(s)");

    acDocManager->popResourceHandle();
    EXPECT_EQ(AfxGetModuleState(), HostModule());
    acDocManager->popResourceHandle();
    EXPECT_EQ(AfxGetModuleState(), program);
    // A pop on an empty stack is ignored, so the depth stays 0.
    acDocManager->popResourceHandle(); // more pops than pushes change nothing
    EXPECT_EQ(AfxGetModuleState(), program);
    EXPECT_EQ(arxtest::ResourceStackDepth(), 0);
}

TEST_F(ResourceStackTest, OverrideLastsForItsScopeAndResetEmptiesTheStack)
{
    AFX_MODULE_STATE* program = AfxGetModuleState();
    {
        CAcModuleResourceOverride resources(HostModule()->m_hCurrentInstanceHandle);
        EXPECT_EQ(AfxGetModuleState(), HostModule());
        EXPECT_EQ(arxtest::ResourceStackDepth(), 1);
    }
    EXPECT_EQ(AfxGetModuleState(), program);

    acDocManager->pushResourceHandle(HostModule()->m_hCurrentInstanceHandle);
    // The reset drops the open push and restores the program's module state without a matching
    // pop.
    arxtest::ResetHost();
    EXPECT_EQ(arxtest::ResourceStackDepth(), 0);
    EXPECT_EQ(AfxGetModuleState(), program);
}

TEST_F(ResourceStackTest, MainWindowIsAWindowThatDialogsCanOwn)
{
    CWnd* main = CWnd::FromHandle(adsw_acadMainWnd());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->m_hWnd, adsw_acadMainWnd());
    EXPECT_TRUE(IsWindow(adsw_acadMainWnd()));
}

} // namespace
