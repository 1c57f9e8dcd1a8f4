// What the library's three dialogs share: each is shown with its resource
// and caption, owned by the parent window given (none for a null pointer),
// and a dialog that cannot be shown is no choice: 0, the caller's value kept.
#include <functional>

#include "FrontEndScope.h"
#include "Kor3DM.h"
#include "KorSTL.h"
#include "KorTXT.h"
#include "TestSupport.h"
#include "mfc.h"

namespace {

struct DialogCase
{
    const char* name;
    unsigned id;
    const wchar_t* caption;
    // Shows the dialog with the parent given; its result, and whether the
    // caller's value came back unchanged.
    std::function<int(const HWND* parent, bool& kept)> show;
};

const DialogCase kDialogs[] = {
    {"STL file type", 19002, L"STL Export Options",
     [](const HWND* parent, bool& kept) {
         int fileType = 1;
         const int result = KorSTL::GetSTLExportOptions(fileType, parent);
         kept = fileType == 1;
         return result;
     }},
    {"3DM version", 19000, L"3DM Export Options",
     [](const HWND* parent, bool& kept) {
         int version = 3;
         const int result = Kor3DM::Get3DMExportOptions(version, parent);
         kept = version == 3;
         return result;
     }},
    {"point file", 9000, L"Point File",
     [](const HWND* parent, bool& kept) {
         ON_ClassArray<Kor3dPoint> points;
         CString path(L"chosen.txt");
         HWND owner = parent ? *parent : nullptr;
         const int result = KorTXT::Read(points, path, parent ? &owner : nullptr);
         kept = path == CString(L"chosen.txt") && points.Count() == 0;
         return result;
     }},
};

// Shows each dialog, answers Cancel and checks what was shown.
void ExpectShown(const HWND* given, HWND owner)
{
    for (const DialogCase& dialog : kDialogs) {
        SCOPED_TRACE(std::string(dialog.name) + (given ? " with a parent" : " without a parent"));
        QueuedFrontEnd ui;
        const FrontEndScope scope(ui);
        ui.Queue(L"Cancel");
        bool kept = false;
        EXPECT_EQ(0, dialog.show(given, kept));
        EXPECT_TRUE(kept);
        const auto shown = ui.Record(ShownItem::Kind::Dialog);
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(dialog.id, shown[0].id);
        EXPECT_EQ(CString(dialog.caption), shown[0].caption);
        EXPECT_EQ(owner, shown[0].owner);
    }
}

TEST(OptionDialogs, ShownWithTheirResourceAndOwnedByTheParentGiven)
{
    ExpectShown(nullptr, nullptr); // no window in this program yet
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, L"Main", 0, RECT{0, 0, 100, 100}, nullptr, 0));
    const HWND handle = parent.GetSafeHwnd();
    ExpectShown(&handle, handle);
}

TEST(OptionDialogs, ADialogThatCannotBeShownIsNoChoice)
{
    class FailingUi : public QueuedFrontEnd
    {
      public:
        void RunDialog(CDialog& dialog) override { dialog.EndDialog(-1); }
    };
    for (const DialogCase& dialog : kDialogs) {
        SCOPED_TRACE(dialog.name);
        FailingUi ui;
        const FrontEndScope scope(ui);
        bool kept = false;
        EXPECT_EQ(0, dialog.show(nullptr, kept));
        EXPECT_TRUE(kept);
    }
}

} // namespace
