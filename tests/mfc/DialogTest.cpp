/*
 * Drives CDialog, the DDX functions, message maps and CFileDialog through a FrontEnd that answers
 * in place of a user. The fixture registers the two dialog templates once per suite, installs a
 * QueuedFrontEnd around each test and restores the previous one afterwards. Each test queues
 * answers (a control caption, an "id=value" assignment, or OK/Cancel) and calls DoModal. It then
 * checks both the dialog's members and the front end's Record of what was shown, refused and
 * returned. Later tests cover TextFrontEnd reading answers from a stream, HeadlessFrontEnd
 * cancelling, and which front end is current when none is installed.
 */
#include "FrontEndScope.h"
#include "CStringPrinter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace {

// Template ids passed to CDialog's constructor; DoModal looks the template up by them.
enum DialogId : UINT { kTypeDialog = 7100, kFormDialog = 7200 };
// From kPath on the ids count up by one, so kBrowse is 7202 and kSlider 7207; queued answers such
// as "7204=N X Y Z" and "7207=250" refer to controls by these numbers.
enum ControlId : int {
    kAscii = 7101,
    kBinary = 7102,
    kPath = 7201,
    kBrowse,
    kRows,
    kLayout,
    kComma,
    kOther,
    kSlider
};

// DDX_Radio(kAscii) numbers ASCII as 0 and Binary as 1; the radio with id 9999 comes after the OK
// button's WS_GROUP, so it is not part of that group.
DialogTemplate TypeDialog()
{
    DialogTemplate d;
    d.id = kTypeDialog;
    d.caption = L"Export Options";
    d.controls = {
        {kAscii, ControlKind::RadioButton, L"ASCII", {}, WS_GROUP | WS_TABSTOP, {}},
        {kBinary, ControlKind::RadioButton, L"Binary", {}, 0, {}},
        {IDOK, ControlKind::DefPushButton, L"&OK", {}, WS_GROUP, {}},
        {9999, ControlKind::RadioButton, L"Other group", {}, 0, {}},
        {IDCANCEL, ControlKind::PushButton, L"&Cancel", {}, 0, {}},
        {-1, ControlKind::Static, L"File type", {}, WS_GROUP, {}},
    };
    return d;
}

DialogTemplate FormDialog()
{
    DialogTemplate d;
    d.id = kFormDialog;
    d.caption = L"Point File";
    // The combo box holds two items, so index 1 is "N X Y Z"; the slider is given no range of its
    // own.
    d.controls = {
        {kPath, ControlKind::Edit, L"", {}, ES_READONLY, {}},
        {kBrowse, ControlKind::PushButton, L"&Browse...", {}, 0, {}},
        {kRows, ControlKind::ListBox, L"", {}, 0, {}},
        {kLayout, ControlKind::ComboBox, L"", {}, CBS_DROPDOWNLIST, {L"X Y Z", L"N X Y Z"}},
        {kComma, ControlKind::CheckBox, L"Comma", {}, 0, {}},
        {kOther, ControlKind::Edit, L"", {}, 0, {}},
        {kSlider, ControlKind::Slider, L"Slider1", {}, TBS_AUTOTICKS, {}},
        {IDOK, ControlKind::DefPushButton, L"&OK", {}, 0, {}},
        {IDCANCEL, ControlKind::PushButton, L"&Cancel", {}, 0, {}},
    };
    return d;
}

class TypeDlg : public CDialog
{
  public:
    // preselection is the radio index shown when the dialog opens; a value outside 0..1 checks
    // neither button.
    explicit TypeDlg(int preselection) : CDialog(kTypeDialog), m_fileType(preselection) {}
    int m_fileType;

  protected:
    // Maps the checked button of the group that starts at kAscii to a zero-based index, -1 when
    // none is checked; the cases show the member is written back on OK but not on Cancel.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, kAscii, m_fileType); }
};

class FormDlg : public CDialog
{
  public:
    FormDlg() : CDialog(kFormDialog) {}
    CString m_path;
    CString m_other;
    int m_layout = 0;
    // Starts at 1, so the check box is ticked on opening; clearing it means the other-delimiter
    // edit must be filled before OK is accepted.
    int m_comma = 1;
    // 150 lies above the slider's 0..100 range, so loading it into the control clamps it to 100.
    int m_resolution = 150;
    int m_browsed = 0;
    int m_changes = 0;
    // When set before DoModal, OnInitDialog disables the Browse button, so a queued click on it is
    // refused.
    bool m_presetPath = false;
    CListBox m_rows;

  protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_presetPath)
            GetDlgItem(kBrowse)->EnableWindow(FALSE);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Attaches m_rows to the list box so that OnBrowse can fill it; after DoModal the test
        // expects m_rows.m_hWnd to be null again.
        DDX_Control(pDX, kRows, m_rows);
        DDX_Text(pDX, kPath, m_path);
        DDX_CBIndex(pDX, kLayout, m_layout);
        DDX_Check(pDX, kComma, m_comma);
        DDX_Text(pDX, kOther, m_other);
        DDX_Slider(pDX, kSlider, m_resolution);
        // The other delimiter must be given when it is used.
        if (pDX->m_bSaveAndValidate && m_comma == 0 && m_other.IsEmpty())
            pDX->Fail();
    }
    // Each click clears the list before adding, so the list always ends with exactly these two
    // rows however often Browse is clicked.
    void OnBrowse()
    {
        ++m_browsed;
        m_rows.ResetContent();
        m_rows.AddString(L"1, 2, 3");
        m_rows.AddString(L"4, 5, 6");
    }
    // Shared handler for the combo selection, the check box click and the edit change; it counts
    // how many notifications arrive.
    void OnSettingsChanged() { ++m_changes; }
    DECLARE_MESSAGE_MAP()
};

// Routes Browse clicks to OnBrowse and three different notifications to OnSettingsChanged; kPath
// and kSlider have no entry, so changing them calls no handler.
BEGIN_MESSAGE_MAP(FormDlg, CDialog)
ON_BN_CLICKED(kBrowse, &FormDlg::OnBrowse)
ON_CBN_SELCHANGE(kLayout, &FormDlg::OnSettingsChanged)
ON_BN_CLICKED(kComma, &FormDlg::OnSettingsChanged)
ON_EN_CHANGE(kOther, &FormDlg::OnSettingsChanged)
END_MESSAGE_MAP()

class Dialogs : public ::testing::Test
{
  protected:
    // Registered once for the whole suite, before any dialog is built; the TextFrontEnd and
    // HeadlessFrontEnd tests outside this fixture register TypeDialog again themselves.
    static void SetUpTestSuite()
    {
        AfxRegisterDialogTemplate(TypeDialog());
        AfxRegisterDialogTemplate(FormDialog());
    }
    // Install returns the front end it replaces, and TearDown puts it back so later tests see the
    // front end they started with.
    void SetUp() override { m_previous = FrontEnd::Install(&m_frontEnd); }
    void TearDown() override { FrontEnd::Install(m_previous); }

    QueuedFrontEnd m_frontEnd;
    FrontEnd* m_previous = nullptr;
};

TEST_F(Dialogs, RadioGroupGivesMinusOneWhenNothingIsChecked)
{
    // Answers are taken in order: a caption clicks that control, "7102=1" sets a control by id,
    // and once the queue runs out the dialog is cancelled.
    struct Case
    {
        int preselection;
        std::vector<const wchar_t*> answers;
        INT_PTR result;
        int fileType;
    } cases[] = {
        {0, {L"OK"}, IDOK, 0},
        {1, {L"OK"}, IDOK, 1},
        {5, {L"OK"}, IDOK, -1}, // a value outside the group checks nothing
        {-1, {L"ok"}, IDOK, -1},
        {0, {L"Binary", L"OK"}, IDOK, 1},
        {0, {L"7102=1", L"&OK"}, IDOK, 1},
        {5, {L"ASCII", L"Enter", L"OK"}, IDOK, 0}, // an unknown answer is refused, not fatal
        {0, {L"Binary", L"Cancel"}, IDCANCEL, 0},  // Cancel keeps the member as it was
        {1, {L"Binary"}, IDCANCEL, 1},             // end of answers is Cancel
        {1, {}, IDCANCEL, 1},
    };
    for (const auto& c : cases) {
        // All cases share one front end, so each case clears the answers and records left by the
        // case before it.
        m_frontEnd.Clear();
        for (const wchar_t* answer : c.answers)
            m_frontEnd.Queue(answer);
        TypeDlg dialog(c.preselection);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.preselection;
        EXPECT_EQ(dialog.m_fileType, c.fileType) << c.preselection;
        // Whatever the result, the dialog has no window once DoModal returns.
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
}

TEST_F(Dialogs, RecordShowsTheDialogAsTheUserSawIt)
{
    // Clicking "Other group" does not uncheck Binary; values hold the controls as loaded, and
    // finalValues hold them as they were when OK closed the dialog.
    m_frontEnd.Queue({L"Other group", L"OK"});
    TypeDlg dialog(1);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(m_frontEnd.Record().size(), 1u);
    const ShownItem& shown = m_frontEnd.Record()[0];
    EXPECT_EQ(shown.kind, ShownItem::Kind::Dialog);
    EXPECT_EQ(shown.id, kTypeDialog);
    EXPECT_EQ(shown.caption, L"Export Options");
    EXPECT_EQ(shown.values.at(kAscii), L"0");
    EXPECT_EQ(shown.values.at(kBinary), L"1");
    // The radio after the OK button starts no group of its own here, but the
    // WS_GROUP on OK ends the first group: clicking it leaves Binary checked.
    EXPECT_EQ(shown.finalValues.at(kBinary), L"1");
    EXPECT_EQ(shown.result, IDOK);
    EXPECT_EQ(dialog.m_fileType, 1);
    // The transcript shows the caption in square brackets.
    EXPECT_NE(m_frontEnd.Transcript().find("[Export Options]"), std::string::npos);
}

TEST_F(Dialogs, ControlsNotifyAndRefuseWhatAUserCannotDo)
{
    // Of these answers, typing into the read-only path edit and setting the combo to "7" are
    // refused, and the rest apply. Clearing Comma and then typing ";" into the other edit
    // satisfies the check in DoDataExchange.
    m_frontEnd.Queue(
        {L"Browse...", L"7201=typed", L"7204=N X Y Z", L"7204=7", L"Comma", L"7206=;", L"7207=250", L"OK"});
    FormDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_browsed, 1);
    EXPECT_EQ(dialog.m_changes, 3); // combo, check box, edit
    EXPECT_EQ(dialog.m_layout, 1);
    EXPECT_EQ(dialog.m_comma, 0);
    EXPECT_EQ(dialog.m_other, L";");
    EXPECT_EQ(dialog.m_resolution, 100);  // the slider's range is 0..100
    EXPECT_TRUE(dialog.m_path.IsEmpty()); // read-only
    const ShownItem& shown = m_frontEnd.Record().at(0);
    EXPECT_EQ(shown.values.at(kSlider), L"100"); // loading clamps too
    // Refused answers are recorded in order and change nothing: m_path stays empty, and m_layout
    // keeps the index set by "N X Y Z".
    EXPECT_EQ(shown.refused, (std::vector<CString>{L"7201=typed", L"7204=7"}));
    EXPECT_EQ(shown.rows.at(kRows), (std::vector<CString>{L"1, 2, 3", L"4, 5, 6"}));
    EXPECT_EQ(dialog.m_rows.m_hWnd, nullptr);
}

TEST_F(Dialogs, DisabledButtonCannotBeClicked)
{
    m_frontEnd.Queue({L"Browse...", L"OK"});
    FormDlg dialog;
    dialog.m_presetPath = true;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The click on the disabled button is refused, so OnBrowse never runs and one refusal is
    // recorded.
    EXPECT_EQ(dialog.m_browsed, 0);
    EXPECT_EQ(m_frontEnd.Record().at(0).refused.size(), 1u);
}

TEST_F(Dialogs, FailedExchangeKeepsTheDialogOpen)
{
    // The first OK fails validation because Comma is now cleared and the other edit is empty. Fail
    // keeps the dialog open, "|" fills the edit, and the second OK succeeds, using up every queued
    // answer.
    m_frontEnd.Queue({L"Comma", L"OK", L"7206=|", L"OK"});
    FormDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_other, L"|");
    EXPECT_EQ(m_frontEnd.Pending(), 0u);
}

TEST_F(Dialogs, MissingTemplateIsNotOk)
{
    class Missing : public CDialog
    {
      public:
        // No template is registered under 4242, so DoModal returns -1 and nothing is recorded.
        Missing() : CDialog(4242u) {}
    } dialog;
    m_frontEnd.Queue(L"OK");
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(m_frontEnd.Record().empty());
}

TEST_F(Dialogs, FileDialogAddsExtensionAndAsksBeforeReplacing)
{
    kortest::ScratchDir dir;
    // An existing old.vtk gives the overwrite prompt something to ask about.
    kortest::WriteFile(dir / "old.vtk", "x");
    CString folder(dir.path().c_str());
    // "old" gets the default extension and becomes old.vtk, which exists, so the prompt appears
    // and "No" sends the dialog back for another name. "new" then becomes new.vtk and is accepted.
    m_frontEnd.Queue({(folder + L"/old").GetString(), L"No", (folder + L"/new").GetString()});
    CFileDialog save(FALSE, L"vtk", L"Export", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     L"Visualization Toolkit VTK Files (*.vtk)|*.vtk||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), folder + L"/new.vtk");
    EXPECT_EQ(save.GetFileName(), L"new.vtk");
    EXPECT_EQ(save.GetFileExt(), L"vtk");
    EXPECT_EQ(save.GetFileTitle(), L"new");
    auto boxes = m_frontEnd.Record(ShownItem::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].result, IDNO);

    m_frontEnd.Clear();
    // This name already ends in .vtk, and the lowercase "yes" confirms replacing the file.
    m_frontEnd.Queue({(folder + L"/old.vtk").GetString(), L"yes"});
    CFileDialog again(FALSE, L"vtk", L"Export", OFN_OVERWRITEPROMPT, L"VTK (*.vtk)|*.vtk||");
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(again.GetPathName(), folder + L"/old.vtk");

    m_frontEnd.Clear();
    // After Clear no answers are queued, so the open dialog is cancelled and leaves the path
    // empty.
    CFileDialog cancelled(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, L"Point Files (*.*)|*.*||");
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancelled.GetPathName().IsEmpty());
}

TEST(TextFrontEnd, DialogAndFileDialogAnsweredFromAStream)
{
    AfxRegisterDialogTemplate(TypeDialog());
    kortest::ScratchDir dir;
    // Lines end in CRLF or LF. "Binary" and "OK" answer the dialog and the path answers the open
    // dialog. The two message boxes that follow have only an OK button and still return IDOK.
    std::istringstream in("Binary\r\nOK\n" + dir.path().string() + "/points.txt\n");
    std::ostringstream out;
    TextFrontEnd text(in, out);
    const FrontEndScope frontEndScope(text);

    TypeDlg dialog(0);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_fileType, 1);
    CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, L"Point Files (*.*)|*.*||");
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), CString((dir.path() / "points.txt").c_str()));
    EXPECT_EQ(AfxMessageBox(L"Audit: No errors found"), IDOK);
    EXPECT_EQ(MessageBoxW(nullptr, L"Not valid", L"Warning", MB_ICONWARNING), IDOK);
    // Input is used up: everything else is cancelled.
    TypeDlg more(0);
    EXPECT_EQ(more.DoModal(), IDCANCEL);
    CString password(L"unchanged");
    // With the input used up, Password returns false and leaves the string as it was.
    EXPECT_FALSE(text.Password(L"RP Password", L"Password for x.rp", password, nullptr));
    EXPECT_EQ(password, L"unchanged");

    std::string shown = out.str();
    // The dialog prints as its caption in brackets, then one indented line per radio with its id
    // and (*) when checked; preselection 0 marks ASCII.
    EXPECT_NE(shown.find("[Export Options]\n  7101 (*) ASCII\n  7102 ( ) Binary\n"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Open (Point Files (*.*)): "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Warning: Not valid\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(": Audit: No errors found\n"), std::string::npos) << shown;
}

TEST(TextFrontEnd, ProgressIsABarOnlyWhenInteractive)
{
    std::istringstream in;
    std::ostringstream quiet, shown;
    // The third argument marks the front end as interactive, and only then does progress produce
    // output.
    TextFrontEnd batch(in, quiet), terminal(in, shown, true);
    for (FrontEnd* f : {static_cast<FrontEnd*>(&batch), static_cast<FrontEnd*>(&terminal)}) {
        f->ProgressBegin(L"Processing mesh", L"");
        f->ProgressUpdate(0.5);
        // 0.5 shows as 50%; after the 2.0 update and ProgressEnd the output is expected to contain
        // 100% ending a line.
        f->ProgressUpdate(2.0);
        f->ProgressEnd();
    }
    EXPECT_TRUE(quiet.str().empty());
    EXPECT_NE(shown.str().find(" 50%"), std::string::npos);
    EXPECT_NE(shown.str().find("100%\n"), std::string::npos);
}

TEST(HeadlessFrontEnd, CancelsDialogsAndReportsBoxesOnStandardError)
{
    AfxRegisterDialogTemplate(TypeDialog());
    HeadlessFrontEnd headless;
    const FrontEndScope frontEndScope(headless);
    TypeDlg dialog(1);
    // With no input to read, the headless front end cancels both the dialog and the file dialog.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    CFileDialog save(FALSE, L"vtk", L"Export");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxW(nullptr, L"Bad file", L"Warning", MB_OK | MB_ICONWARNING), IDOK);
    // Each box prints "caption: text" to standard error; the OK box returns IDOK and the Yes/No
    // box IDNO.
    EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", L"Confirm", MB_YESNO), IDNO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: Bad file\nConfirm: Replace?\n");
}

} // namespace

namespace {

TEST(FrontEndChoice, WithoutATerminalLibraryCallsNeverWait)
{
    // Installing nullptr leaves Current to fall back to a default that depends on whether standard
    // input is a terminal.
    FrontEnd* previous = FrontEnd::Install(nullptr);
    if (isatty(STDIN_FILENO))
        EXPECT_NE(dynamic_cast<TextFrontEnd*>(&FrontEnd::Current()), nullptr);
    else
        EXPECT_NE(dynamic_cast<HeadlessFrontEnd*>(&FrontEnd::Current()), nullptr);
    QueuedFrontEnd queued;
    FrontEnd::Install(&queued);
    EXPECT_EQ(&FrontEnd::Current(), &queued);
    // Restoring the original returns the front end it replaces, here the queued one.
    EXPECT_EQ(FrontEnd::Install(previous), &queued);
}

} // namespace
