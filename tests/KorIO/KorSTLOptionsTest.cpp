// The STL file-type dialog through the queued front end: what its buttons
// show, and what OK and Cancel give back.
#include "KorSTL.h"
#include "TestSupport.h"
#include "mfc.h"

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

TEST(KorSTLOptions, Answers)
{
    struct Case
    {
        const char* name;
        int preselection;
        std::initializer_list<const wchar_t*> answers;
        int result;
        int fileType;
        const wchar_t* ascii; // the buttons when shown
        const wchar_t* binary;
    };
    const Case cases[] = {
        {"OK keeps the preselection", 1, {L"OK"}, 1, 1, L"0", L"1"},
        {"ASCII chosen", 1, {L"ASCII", L"OK"}, 1, 0, L"0", L"1"},
        {"Binary chosen", 0, {L"Binary", L"OK"}, 1, 1, L"1", L"0"},
        {"Cancel keeps the argument", 0, {L"Binary", L"Cancel"}, 0, 0, L"1", L"0"},
        // A preselection other than 0 or 1 checks neither button; OK then
        // gives -1 as radio groups do.
        {"no button checked", 5, {L"OK"}, 1, -1, L"0", L"0"},
        {"nothing answered is Cancel", 1, {}, 0, 1, L"0", L"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueuedUi ui;
        ui->Queue(c.answers);
        int fileType = c.preselection;
        EXPECT_EQ(c.result, KorSTL::GetSTLExportOptions(fileType, nullptr));
        EXPECT_EQ(c.fileType, fileType);
        const auto shown = ui->Record(ShownItem::Kind::Dialog);
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(CString(c.ascii), shown[0].values.at(19001));
        EXPECT_EQ(CString(c.binary), shown[0].values.at(19002));
    }
}

} // namespace
