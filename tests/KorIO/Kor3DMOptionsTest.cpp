// The "3DM Export Options" dialog through the queued front end, and the
// audit box.
#include "Kor3DMFixture.h"

namespace {

using Kor3DMOptions = Kor3DMTest;

// Cancel closes the dialog, so only its opening state is checked here: preselection 3 puts "1" in
// control 19000, the zero-based row of "3.0" among the three rows listed.
TEST_F(Kor3DMOptions, TheVersionsListed)
{
    m_ui.Queue(L"Cancel");
    int version = 3;
    EXPECT_EQ(0, Kor3DM::Get3DMExportOptions(version, nullptr));
    const auto shown = m_ui.Record(ShownItem::Kind::Dialog);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(CString(L"1"), shown[0].values.at(19000));
    EXPECT_EQ((std::vector<CString>{L"2.0", L"3.0", L"4.0"}), shown[0].rows.at(19000));
}

// Each case clears the record, queues its answers, then checks the return value, the version
// written back and the row selected when the dialog opened.
TEST_F(Kor3DMOptions, Answers)
{
    struct Case
    {
        const char* name;
        int preselection;
        std::initializer_list<const wchar_t*> answers;
        const wchar_t* shown; // the item selected when shown
        int result;
        int version;
    };
    // Shown rows follow the preselection as 2 to "0", 3 to "1" and 4 to "2", while 0 and 7 both
    // open on "2"; an answer "19000=x" picks a row by index or by its text before OK or Cancel.
    const Case cases[] = {
        {"2 selects 2.0", 2, {L"OK"}, L"0", 1, 2},
        {"3 selects 3.0", 3, {L"OK"}, L"1", 1, 3},
        {"4 selects 4.0", 4, {L"OK"}, L"2", 1, 4},
        {"0 selects 4.0", 0, {L"OK"}, L"2", 1, 4},
        {"2.0 chosen by index", 4, {L"19000=0", L"OK"}, L"2", 1, 2},
        {"3.0 chosen by text", 2, {L"19000=3.0", L"OK"}, L"0", 1, 3},
        {"Cancel keeps the argument", 3, {L"19000=0", L"Cancel"}, L"1", 0, 3},
        {"nothing answered is Cancel", 7, {}, L"2", 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.Clear();
        m_ui.Queue(c.answers);
        int version = c.preselection;
        EXPECT_EQ(c.result, Kor3DM::Get3DMExportOptions(version, nullptr));
        // On Cancel, or with nothing queued, the version keeps the value passed in, even an
        // unlisted 7.
        EXPECT_EQ(c.version, version);
        const auto shown = m_ui.Record(ShownItem::Kind::Dialog);
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(CString(c.shown), shown[0].values.at(19000));
    }
}

// An empty model gives the fixed no-errors box; adding a line whose ends coincide gives a second
// box that is non-empty and different.
TEST_F(Kor3DMOptions, AuditBox)
{
    ONX_Model model;
    Kor3DM::ShowAuditErrors(model);
    ONX_Model_Object& record = model.m_object_table.AppendNew();
    record.m_object = new ON_LineCurve(ON_3dPoint(1, 1, 1), ON_3dPoint(1, 1, 1));
    record.m_bDeleteObject = true;
    Kor3DM::ShowAuditErrors(model);
    const std::vector<CString> boxes = Boxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(CString(L"Audit: No errors found"), boxes[0]);
    EXPECT_FALSE(boxes[1].IsEmpty());
    EXPECT_NE(boxes[0], boxes[1]);
}

} // namespace
