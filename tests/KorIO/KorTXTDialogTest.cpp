// The "Point File" dialog through the queued front end: what it shows, its
// previews, the settings that parse the file again, Browse, errors, and what
// OK and Cancel give back.
#include <string>
#include <vector>

#include "FrontEndScope.h"
#include "KorTXT.h"
#include "TestSupport.h"
#include "mfc.h"

namespace {

// Control ids used as keys into a shown item's values, rows and finalValues, and in numeric
// answers such as "9003=3".
enum : int {
    kFileName = 9000,
    kInputPreview = 9002,
    kFormat = 9003,
    kComma = 9004,
    kSemicolon = 9005,
    kSpace = 9006,
    kTab = 9007,
    kOther = 9008,
    kOtherDelimiter = 9009,
    kOutputPreview = 9010,
};

class KorTXTDialog : public ::testing::Test
{
  protected:
    // Installs the queued front end and keeps the one before it, so TearDown can restore it and no
    // test leaks its answers into another.
    void SetUp() override { m_previous = FrontEnd::Install(&m_ui); }
    void TearDown() override { FrontEnd::Install(m_previous); }

    // The one dialog shown so far.
    ShownItem Dialog() const
    {
        // Exactly one dialog is expected; the default item is returned only so a failed count does
        // not also read past an empty list.
        const auto shown = m_ui.Record(ShownItem::Kind::Dialog);
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? ShownItem() : shown.back();
    }
    // Writes the file into this test's scratch folder and returns its full path in the form Read
    // takes.
    CString File(const std::string& name, const std::string& text) const
    {
        kortest::WriteFile(m_dir / name, text);
        return CString((m_dir / name).c_str());
    }

    QueuedFrontEnd m_ui;
    FrontEnd* m_previous = nullptr;
    kortest::ScratchDir m_dir;
};

// Line i is "i, 2i, 3i", so Lines(2) is "1, 2, 3\n2, 4, 6\n".
std::string Lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += std::to_string(i) + ", " + std::to_string(i * 2) + ", " + std::to_string(i * 3) + "\n";
    return text;
}

TEST_F(KorTXTDialog, ShownWithItsDefaultsAndEmptyLists)
{
    // Answers are consumed in queue order; Cancel ends the dialog at once.
    m_ui.Queue(L"Cancel");
    ON_ClassArray<Kor3dPoint> points;
    // The point is there to show the array is emptied even when the dialog is cancelled.
    points.Append(Kor3dPoint(ON_3dPoint(1, 1, 1), L"", L"")); // emptied when the dialog opens
    CString path;
    KorTXT::SetError(L"");
    EXPECT_EQ(KorTXT::Read(points, path, nullptr), 0);
    EXPECT_EQ(KorTXT::GetError(), CString(L"Cancelled"));
    EXPECT_EQ(points.Count(), 0);
    EXPECT_TRUE(path.IsEmpty());

    const ShownItem shown = Dialog();
    // Selection index 0 is the first layout in the list checked below.
    EXPECT_EQ(shown.values.at(kFormat), CString(L"0")); // "X, Y, Z"
    for (int box : {kComma, kSemicolon, kSpace, kTab})
        EXPECT_EQ(shown.values.at(box), CString(L"1")) << box;
    EXPECT_EQ(shown.values.at(kOther), CString(L"0"));
    EXPECT_EQ(shown.values.at(kOtherDelimiter), CString(L""));
    EXPECT_EQ(shown.values.at(kFileName), CString(L""));
    EXPECT_EQ(shown.rows.at(kFormat),
              (std::vector<CString>{L"X, Y, Z", L"Number, X, Y, Z", L"X, Y, Z, Description",
                                    L"Number, X, Y, Z, Description", L"Northing, Easting, Elevation",
                                    L"Number, Northing, Easting, Elevation",
                                    L"Northing, Easting, Elevation, Description",
                                    L"Number, Northing, Easting, Elevation, Description"}));
    // With no file named, neither preview holds a row.
    EXPECT_TRUE(shown.rows.at(kInputPreview).empty());
    EXPECT_TRUE(shown.rows.at(kOutputPreview).empty());
}

TEST_F(KorTXTDialog, PresetFileShowsBothPreviewsAndKeepsBrowseDisabled)
{
    // 150 points: 100 lines shown, 101 points shown, all 150 read.
    CString path = File("many.txt", Lines(150));
    const CString preset = path;
    // Browse is queued first so the test can see it refused while a path is preset; the queue then
    // moves on to OK.
    m_ui.Queue({L"Browse...", L"OK"});
    ON_ClassArray<Kor3dPoint> points;
    ASSERT_EQ(KorTXT::Read(points, path, nullptr), 1);
    EXPECT_EQ(path, preset);
    ASSERT_EQ(points.Count(), 150);
    EXPECT_EQ(points[149].m_point, ON_3dPoint(150, 300, 450));

    const ShownItem shown = Dialog();
    EXPECT_EQ(shown.values.at(kFileName), preset);
    EXPECT_EQ(shown.refused, std::vector<CString>{L"Browse..."});
    // The refused Browse opened no file dialog.
    EXPECT_TRUE(m_ui.Record(ShownItem::Kind::FileDialog).empty());
    const auto& input = shown.rows.at(kInputPreview);
    ASSERT_EQ(input.size(), 100u);
    EXPECT_EQ(input[0], CString(L"1, 2, 3"));
    EXPECT_EQ(input[99], CString(L"100, 200, 300"));
    const auto& output = shown.rows.at(kOutputPreview);
    ASSERT_EQ(output.size(), 101u);
    // Rows read number, x, y, z, description; an empty number and description leave the leading
    // and trailing ", ".
    EXPECT_EQ(output[0], CString(L", 1.000000, 2.000000, 3.000000, "));
    // Row 100 is the 101st point, (101, 202, 303); the read itself still returns all 150.
    EXPECT_EQ(output[100], CString(L", 101.000000, 202.000000, 303.000000, "));
}

TEST_F(KorTXTDialog, InputPreviewShowsPiecesWithoutTheirLastCharacter)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<CString> rows;
    };
    const Case cases[] = {
        {"final line end gives an empty row", "1,2,3\n4,5,6\n", {L"1,2,3", L"4,5,6", L""}},
        {"final line without a line end loses a character", "1,2,3\n4,5,6", {L"1,2,3", L"4,5,"}},
        {"CR LF and blank lines", "1,2,3\r\n\r\nx\r\n", {L"1,2,3", L"", L"x", L""}},
        {"empty file", "", {L""}},
    };
    for (const Case& c : cases) {
        // Clearing drops the previous case's record so Dialog() sees only this case's dialog.
        m_ui.Clear();
        m_ui.Queue(L"OK");
        CString path = File("preview.txt", c.text);
        ON_ClassArray<Kor3dPoint> points;
        ASSERT_EQ(KorTXT::Read(points, path, nullptr), 1) << c.name;
        EXPECT_EQ(Dialog().rows.at(kInputPreview), c.rows) << c.name;
    }
}

TEST_F(KorTXTDialog, SettingsParseTheFileAgain)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<const wchar_t*> answers;
        std::vector<CString> output;
    };
    const Case cases[] = {
        {"layout by text",
         "P1,100,200,5,pole\n",
         {L"9003=Number, Northing, Easting, Elevation, Description"},
         {L"P1, 200.000000, 100.000000, 5.000000, pole"}},
        {"layout by index", "P1 1 2 3 big tree\n", {L"9003=3"}, {L"P1, 1.000000, 2.000000, 3.000000, big"}},
        {"space unticked keeps a description whole",
         "P1,1,2,3,big tree\n",
         {L"9003=3", L"Space"},
         {L"P1, 1.000000, 2.000000, 3.000000, big tree"}},
        {"other: only its first character",
         "1|2|3\n",
         {L"9009=|x", L"Other"},
         {L", 1.000000, 2.000000, 3.000000, "}},
        {"other ticked without text adds nothing", "1|2|3\n", {L"Other"}, {}},
        {"no delimiters: no points", "1,2,3\n", {L"Comma", L"Semicolon", L"Space", L"Tab"}, {}},
    };
    for (const Case& c : cases) {
        m_ui.Clear();
        for (const wchar_t* answer : c.answers)
            m_ui.Queue(answer);
        m_ui.Queue(L"OK");
        CString path = File("settings.txt", c.text);
        ON_ClassArray<Kor3dPoint> points;
        ASSERT_EQ(KorTXT::Read(points, path, nullptr), 1) << c.name;
        const ShownItem shown = Dialog();
        // No queued answer may be refused, or a setting would silently not apply.
        EXPECT_TRUE(shown.refused.empty()) << c.name;
        EXPECT_EQ(shown.rows.at(kOutputPreview), c.output) << c.name;
        // Each output row stands for one point, as all cases stay under the preview's 101 rows.
        EXPECT_EQ(points.Count(), int(c.output.size())) << c.name;
    }
}

TEST_F(KorTXTDialog, BrowseChoosesTheFileAndAnUnreadableOneKeepsTheEarlierPoints)
{
    const CString good = File("good.txt", "1,2,3\n4,5,6\n");
    const CString missing((m_dir / "missing.txt").c_str());
    // The first browse picks the readable file; the second picks one that cannot be read.
    m_ui.Queue({L"Browse...", good});
    m_ui.Queue({L"Browse...", missing, L"OK"});
    ON_ClassArray<Kor3dPoint> points;
    CString path;
    ASSERT_EQ(KorTXT::Read(points, path, nullptr), 1);
    // The path comes back as the last name chosen even though that file could not be read.
    EXPECT_EQ(path, missing);
    ASSERT_EQ(points.Count(), 2);
    EXPECT_EQ(points[1].m_point, ON_3dPoint(4, 5, 6));

    const auto files = m_ui.Record(ShownItem::Kind::FileDialog);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].text, CString(L"Point Files (*.*)|*.*||"));
    const auto boxes = m_ui.Record(ShownItem::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(L"Error reading point file"));
    EXPECT_EQ(boxes[0].caption, CString(L"Error"));
    EXPECT_EQ(boxes[0].id, UINT(MB_ICONWARNING));
    const ShownItem shown = Dialog();
    // The failed read empties the input preview but leaves the two points parsed earlier, which OK
    // then returns.
    EXPECT_TRUE(shown.rows.at(kInputPreview).empty());
    EXPECT_EQ(shown.rows.at(kOutputPreview).size(), 2u);
    EXPECT_EQ(shown.finalValues.at(kFileName), missing);
}

TEST_F(KorTXTDialog, UnreadablePresetFileShowsTheErrorAndOkGivesNoPoints)
{
    CString path((m_dir / "missing.txt").c_str());
    m_ui.Queue({L"Browse...", L"OK"});
    ON_ClassArray<Kor3dPoint> points;
    points.Append(Kor3dPoint(ON_3dPoint(1, 1, 1), L"", L""));
    // OK still returns 1, with the array emptied because the preset file gave no points.
    ASSERT_EQ(KorTXT::Read(points, path, nullptr), 1);
    EXPECT_EQ(points.Count(), 0);
    EXPECT_EQ(m_ui.Record(ShownItem::Kind::MessageBox).size(), 1u);
    const ShownItem shown = Dialog();
    // A preset path keeps Browse refused even when that file cannot be read.
    EXPECT_EQ(shown.refused, std::vector<CString>{L"Browse..."});
    EXPECT_TRUE(shown.rows.at(kInputPreview).empty());
    EXPECT_TRUE(shown.rows.at(kOutputPreview).empty());
}

TEST_F(KorTXTDialog, CancelKeepsThePathButNotTheArray)
{
    CString path = File("p.txt", "1,2,3\n");
    const CString preset = path;
    m_ui.Queue(L"Cancel");
    ON_ClassArray<Kor3dPoint> points;
    KorTXT::SetError(L"");
    // Cancel returns 0 and leaves the preset path as it was.
    EXPECT_EQ(KorTXT::Read(points, path, nullptr), 0);
    EXPECT_EQ(KorTXT::GetError(), CString(L"Cancelled"));
    EXPECT_EQ(path, preset);
    EXPECT_EQ(points.Count(), 1); // what the last preview parsed
}

TEST_F(KorTXTDialog, OtherFormsAndOwner)
{
    const CString file = File("p.txt", "1,2,3\n4,5,6\n");

    // The plain-points form appends; numbers and descriptions are dropped.
    ON_3dPointArray plain;
    // Two OK calls on the same two-point file show this form appends rather than replacing.
    for (int call = 0; call < 2; ++call) {
        m_ui.Queue(L"OK");
        CString path = file;
        ASSERT_EQ(KorTXT::Read(plain, path, nullptr), 1);
    }
    ASSERT_EQ(plain.Count(), 4);
    // Index 2 is the first point of the second call.
    EXPECT_EQ(plain[2], ON_3dPoint(1, 2, 3));
    // On Cancel its array is untouched.
    m_ui.Queue(L"Cancel");
    CString path = file;
    EXPECT_EQ(KorTXT::Read(plain, path, nullptr), 0);
    EXPECT_EQ(plain.Count(), 4);

    // The form without a path lets the user browse; the dialog is owned by
    // the parent window given.
    CWnd parent;
    // A real parent window gives a handle the dialog's owner can be compared with.
    ASSERT_TRUE(parent.Create(nullptr, L"Main", 0, RECT{0, 0, 100, 100}, nullptr, 0));
    const HWND handle = parent.GetSafeHwnd();
    m_ui.Clear();
    m_ui.Queue({L"Browse...", file, L"OK"});
    ON_ClassArray<Kor3dPoint> points;
    HWND owner = handle;
    // With no preset path Browse is allowed, and the dialog is owned by the handle passed in.
    ASSERT_EQ(KorTXT::Read(points, &owner), 1);
    EXPECT_EQ(points.Count(), 2);
    EXPECT_EQ(Dialog().owner, handle);
}

// A front end that ends every dialog at once with IDABORT, as a dialog that
// cannot be shown ends.
class AbortingFrontEnd : public QueuedFrontEnd
{
  public:
    // Ends the dialog with IDABORT before it runs, so no queued answer is consumed.
    void RunDialog(CDialog& dialog) override { dialog.EndDialog(IDABORT); }
};

TEST(KorTXTDialogNotShown, OnlyOkGivesAResult)
{
    AbortingFrontEnd ui;
    const FrontEndScope frontEndScope(ui);
    ON_ClassArray<Kor3dPoint> points;
    CString path(L"chosen.txt");
    KorTXT::SetError(L"");
    // The dialog ends with neither OK nor Cancel, so Read returns 0.
    const int result = KorTXT::Read(points, path, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(KorTXT::GetError(), CString(L"Unable to display dialog"));
    // The path passed in is left unchanged.
    EXPECT_EQ(path, CString(L"chosen.txt"));
}

} // namespace
