// The STL file-type dialog through the queued front end: what it shows,
// and what OK and Cancel give back.
#include "FrontEndScope.h"
#include "KorSTL.h"
#include "TestSupport.h"

namespace {

// Installs a queued front end for one test.
class QueuedUi
{
  public:
    QueuedUi() : m_previous(FrontEnd::Install(&m_ui)) {}
    ~QueuedUi() { FrontEnd::Install(m_previous); }
    QueuedFrontEnd* operator->() { return &m_ui; }

  private:
    QueuedFrontEnd m_ui;
    FrontEnd* m_previous;
};

TEST(KorSTLOptions, TheDialogAsShown)
{
    QueuedUi ui;
    ui->Queue({L"Cancel"});
    int fileType = 1;
    EXPECT_EQ(0, KorSTL::GetSTLExportOptions(fileType, nullptr));
    const auto shown = ui->Record(ShownItem::Kind::Dialog);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(19002u, shown[0].id);
    EXPECT_EQ(CString(L"STL Export Options"), shown[0].caption);
    EXPECT_EQ(CString(L"0"), shown[0].values.at(19001));
    EXPECT_EQ(CString(L"1"), shown[0].values.at(19002));
    EXPECT_EQ(nullptr, shown[0].owner);
}

TEST(KorSTLOptions, OwnedByTheParentGiven)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, L"Main", 0, RECT{0, 0, 100, 100}, nullptr, 0));
    const HWND handle = parent.GetSafeHwnd();
    QueuedUi ui;
    ui->Queue({L"OK"});
    int fileType = 0;
    EXPECT_EQ(1, KorSTL::GetSTLExportOptions(fileType, &handle));
    const auto shown = ui->Record(ShownItem::Kind::Dialog);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(handle, shown[0].owner);
}

TEST(KorSTLOptions, Answers)
{
    struct Case
    {
        const char* name;
        int preselection;
        std::initializer_list<const wchar_t*> answers;
        int result;
        int fileType;
    };
    const Case cases[] = {
        {"OK keeps the preselection", 1, {L"OK"}, 1, 1},
        {"ASCII chosen", 1, {L"ASCII", L"OK"}, 1, 0},
        {"Binary chosen", 0, {L"Binary", L"OK"}, 1, 1},
        {"Cancel keeps the argument", 0, {L"Binary", L"Cancel"}, 0, 0},
        // A preselection other than 0 or 1 checks neither button; OK then
        // gives -1 as radio groups do.
        {"no button checked", 5, {L"OK"}, 1, -1},
        {"nothing answered is Cancel", 1, {}, 0, 1},
    };
    for (const Case& c : cases) {
        QueuedUi ui;
        ui->Queue(c.answers);
        int fileType = c.preselection;
        EXPECT_EQ(c.result, KorSTL::GetSTLExportOptions(fileType, nullptr)) << c.name;
        EXPECT_EQ(c.fileType, fileType) << c.name;
    }
}

// A dialog that ends neither by OK nor by Cancel (it could not be shown)
// gives no choice: the result is 0 and the argument stays.
TEST(KorSTLOptions, ADialogThatFailsIsNoChoice)
{
    class FailingUi : public QueuedFrontEnd
    {
      public:
        void RunDialog(CDialog& dialog) override { dialog.EndDialog(-1); }
    } ui;
    const FrontEndScope frontEndScope(ui);
    int fileType = 1;
    const int result = KorSTL::GetSTLExportOptions(fileType, nullptr);
    EXPECT_EQ(0, result);
    EXPECT_EQ(1, fileType);
}

} // namespace
