// The window and helper classes whose members live in their headers.
#include <gtest/gtest.h>

#include "KorBalloon.h"
#include "KorButton.h"
#include "KorCheckMessageBox.h"
#include "KorFileDropListCtrl.h"
#include "KorMDIClient.h"
#include "KorSplashScreen.h"
#include "KorToolbar.h"

namespace {

TEST(KorInterfaceClassesTest, MDIClientRepaintsOnlyALiveWindowWhenAskedTo)
{
    KorMDIClient client;
    RECT update{};
    client.SetOrigin(3, 4); // no window yet: stored, nothing to repaint
    EXPECT_EQ(client.GetOrigin(), CPoint(3, 4));

    // A real window is needed to see whether SetOrigin invalidates it.
    ASSERT_TRUE(client.Create(nullptr, L"frame", 0, RECT{0, 0, 100, 100}, nullptr, 0));
    const HWND window = client.m_hWnd;
    ASSERT_TRUE(IsWindow(window));
    // A fresh window has no pending update region, which gives the baseline for the checks below.
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));

    client.SetOrigin(CPoint(5, 6), 2); // only redraw 1 repaints
    EXPECT_EQ(client.GetOrigin(), CPoint(5, 6));
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    // Redraw flag 0 also leaves the window unmarked.
    client.SetOrigin(7, 8, 0);
    EXPECT_FALSE(GetUpdateRect(window, &update, FALSE));
    client.SetOrigin(9, 10, 1);
    EXPECT_EQ(client.GetOrigin(), CPoint(9, 10));
    // Only redraw 1 leaves an update region behind.
    EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));

    client.SetAutoSaveRestore(1);
    EXPECT_EQ(client.GetAutoSaveRestore(), 1);
    client.SetBkColor(RGB(1, 2, 3));
    // RGB puts red in the low byte, so RGB(1, 2, 3) reads back as 0x030201.
    EXPECT_EQ(client.GetBkColor(), 0x030201u);
    client.SetDisplayMode(KorMDIClient::DisplayStretch);
    EXPECT_EQ(client.GetDisplayMode(), KorMDIClient::DisplayStretch);
    // With no image loaded, the file name is empty and the size is zero.
    EXPECT_EQ(client.GetFileName(), L"");
    EXPECT_EQ(client.GetImageSize(), CSize(0, 0));
    client.DestroyWindow();
    client.SetOrigin(0, 0); // the handle is dead: nothing is touched
    EXPECT_FALSE(IsWindow(window));
}

// Sees the resource name that the numeric form hands on.
class ToolbarProbe : public KorToolbar
{
  public:
    using KorToolbar::LoadBitmapW;
    // Records the name it is given and returns 7, so the test can tell that the numeric form
    // reached this override.
    int LoadBitmapW(const wchar_t* resourceName) override
    {
        lastName = resourceName;
        return 7;
    }
    // Exposes the protected OnChildNotify with zero parameters.
    BOOL Notify(UINT message) { return OnChildNotify(message, 0, 0, nullptr); }
    const wchar_t* lastName = nullptr;
};

TEST(KorInterfaceClassesTest, ToolbarForwardsToItsNamedForms)
{
    ToolbarProbe bar;
    // 0x12345 has bits above 16, so it shows whether the id is cut down before it is handed on.
    EXPECT_EQ(bar.LoadBitmapW(0x12345u), 7);
    // IS_INTRESOURCE is true when only the low 16 bits of the pointer are set, so the numeric id
    // travels as an integer resource name.
    EXPECT_TRUE(IS_INTRESOURCE(bar.lastName));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(bar.lastName), 0x2345u); // the id's low 16 bits
    // The toolbar does not claim the notification.
    EXPECT_EQ(bar.Notify(1), FALSE);

    KorToolbar plain;
    EXPECT_EQ(plain.LoadBitmapW(1u), 0); // no bitmap resources here
    plain.SetTextOptions(KorToolbar::toTextOnRight);
    plain.SetIconOptions(KorToolbar::ioLargeIcons);
    EXPECT_EQ(plain.GetTextOptions(), KorToolbar::toTextOnRight);
    EXPECT_EQ(plain.GetIconOptions(), KorToolbar::ioLargeIcons);
}

TEST(KorInterfaceClassesTest, CopiesAndDefaults)
{
    KorFileDropListCtrl list;
    // The braces set the mask, the extension list and the callback, in that order.
    list.SetDropMode({3, L".stl;.obj", 42});
    KorFileDropListCtrl::DROPLISTMODE mode = list.GetDropMode();
    // GetDropMode returns a copy, so changing it must leave the list's mode alone.
    mode.csFileExt = L"changed";
    EXPECT_EQ(list.GetDropMode().csFileExt, L".stl;.obj");
    EXPECT_EQ(list.GetDropMode().iMask, 3);
    EXPECT_EQ(list.GetDropMode().pCallback, 42u);

    KorCheckMessageBox box;
    EXPECT_EQ(box.GetCheckText(), L"Do not show again");
    EXPECT_EQ(box.GetParentWnd(), nullptr);

    // The integer version 39 and the text "3.9" must agree.
    EXPECT_EQ(KorButton::GetVersionI(), 39);
    EXPECT_STREQ(KorButton::GetVersionC(), L"3.9");

    const HWND parent = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10));
    const HINSTANCE resources = reinterpret_cast<HINSTANCE>(static_cast<UINT_PTR>(0x20));
    // The arguments are the resource module, bitmap id 101, the parent, a display time of 1500 and
    // flags 2; the copy and the assignment must carry every one of them.
    KorSplashScreen splash(resources, 101, parent, 1500, 2);
    KorSplashScreen copy(splash);
    KorSplashScreen assigned;
    assigned = splash;
    for (const KorSplashScreen* s : {&copy, &assigned}) {
        EXPECT_EQ(s->GetBitmapId(), 101u);
        EXPECT_EQ(s->GetParentHwnd(), parent);
        EXPECT_EQ(s->GetDisplayTime(), 1500u);
        EXPECT_EQ(s->GetFlags(), 2u);
        // Neither copy holds a splash window handle.
        EXPECT_EQ(s->GetSplashHwnd(), nullptr);
        EXPECT_EQ(s->GetResourceModule(), resources);
    }
    // Array new and delete check default construction and destruction of several objects at once.
    delete[] new KorSplashScreen[2];
    KorBalloon balloon;
    // The balloon's copy and assignment are only run here, with no values to compare.
    KorBalloon other(balloon);
    other = balloon;
    delete[] new KorBalloon[2];
}

} // namespace
