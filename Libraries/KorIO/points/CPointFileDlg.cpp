/*
 * A modal dialog for choosing a point file. It shows the file's first lines as they are and
 * previews the points that KorTXT::Read makes of the file with the chosen format and delimiters.
 * Every format and delimiter control routes to OnSettingsChanged, which reads the file again into
 * the array that m_points points to. OK does not read the file again, so the points the caller
 * finds are those of the last output preview. RegisterTemplate supplies the layout under
 * IDD_POINT_FILE, the template that the constructor names.
 */
#include "CPointFileDlg.h"

#include "KorIOResource.h"
#include "InputFile.h"
#include "KorTXT.h"

namespace {

// The input preview shows this many lines; the output preview one more point.
constexpr int kPreviewLines = 100;
constexpr int kPieceLength = 254;

} // namespace

CPointFileDlg::CPointFileDlg(CWnd* parent) : CDialog(IDD_POINT_FILE, parent) {}

void CPointFileDlg::RegisterTemplate()
{
    // Position and size in dialog units, as the resource gives them.
    auto control = [](int id, ControlKind kind, const wchar_t* text, LONG x, LONG y, LONG w, LONG h,
                      DWORD style, std::vector<CString> items = {}) {
        // Rectangles are built from position and size, so the Browse button at 262, 20 with size
        // 50 by 13 becomes {262, 20, 312, 33}.
        return DialogControl{id, kind, text, {x, y, x + w, y + h}, style, std::move(items)};
    };
    const DWORD list = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP;
    const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    DialogTemplate dialog;
    dialog.id = IDD_POINT_FILE;
    dialog.caption = L"Point File";
    dialog.rect = {0, 0, 329, 284};
    dialog.fontName = L"MS Sans Serif";
    dialog.fontSize = 8;
    // The format items are listed in index order from 0 to 7, and m_format passes that index to
    // KorTXT::Read.
    dialog.controls = {
        control(IDC_POINT_BROWSE, ControlKind::PushButton, L"&Browse...", 262, 20, 50, 13, WS_TABSTOP),
        control(IDC_POINT_INPUT_PREVIEW, ControlKind::ListBox, L"", 16, 50, 296, 67, list),
        control(IDC_POINT_FORMAT, ControlKind::ComboBox, L"", 66, 123, 246, 158,
                CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                {L"X, Y, Z", L"Number, X, Y, Z", L"X, Y, Z, Description", L"Number, X, Y, Z, Description",
                 L"Northing, Easting, Elevation", L"Number, Northing, Easting, Elevation",
                 L"Northing, Easting, Elevation, Description",
                 L"Number, Northing, Easting, Elevation, Description"}),
        control(IDC_POINT_TAB, ControlKind::CheckBox, L"Tab", 66, 143, 29, 10, check),
        control(IDC_POINT_SEMICOLON, ControlKind::CheckBox, L"Semicolon", 113, 143, 49, 10, check),
        control(IDC_POINT_COMMA, ControlKind::CheckBox, L"Comma", 165, 143, 39, 10, check),
        control(IDC_POINT_SPACE, ControlKind::CheckBox, L"Space", 215, 143, 37, 10, check),
        control(IDC_POINT_OTHER, ControlKind::CheckBox, L"Other", 264, 143, 33, 10, check),
        control(IDC_POINT_OTHER_DELIMITER, ControlKind::Edit, L"", 299, 141, 13, 12,
                WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP),
        control(IDC_POINT_OUTPUT_PREVIEW, ControlKind::ListBox, L"", 17, 180, 296, 67, list),
        control(IDOK, ControlKind::DefPushButton, L"&OK", 110, 263, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
        control(IDCANCEL, ControlKind::PushButton, L"&Cancel", 168, 263, 50, 14, WS_TABSTOP),
        control(IDC_POINT_FILE_NAME, ControlKind::Edit, L"", 66, 20, 189, 12,
                WS_BORDER | ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP),
        control(-1, ControlKind::Static, L"Point file name", 16, 22, 47, 8, 0),
        control(-1, ControlKind::Static, L"Preview (first 100 lines)", 16, 38, 73, 8, 0),
        control(-1, ControlKind::Static, L"Format", 16, 125, 22, 8, 0),
        control(-1, ControlKind::Static, L"Delimiters", 16, 143, 31, 8, 0),
        control(-1, ControlKind::GroupBox, L"Input", 7, 7, 315, 155, BS_GROUPBOX),
        control(-1, ControlKind::GroupBox, L"Output (Number, X, Y, Z, Description)", 7, 166, 315, 90,
                BS_GROUPBOX),
    };
    AfxRegisterDialogTemplate(dialog);
}

void CPointFileDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_POINT_INPUT_PREVIEW, m_inputPreview);
    DDX_Control(pDX, IDC_POINT_OUTPUT_PREVIEW, m_outputPreview);
    // m_format holds the index of the selected item, not its text.
    DDX_CBIndex(pDX, IDC_POINT_FORMAT, m_format);
    DDX_Check(pDX, IDC_POINT_COMMA, m_comma);
    DDX_Check(pDX, IDC_POINT_OTHER, m_other);
    DDX_Check(pDX, IDC_POINT_SEMICOLON, m_semicolon);
    DDX_Check(pDX, IDC_POINT_SPACE, m_space);
    DDX_Check(pDX, IDC_POINT_TAB, m_tab);
    DDX_Text(pDX, IDC_POINT_FILE_NAME, m_fileName);
    DDX_Text(pDX, IDC_POINT_OTHER_DELIMITER, m_otherDelimiter);
}

BOOL CPointFileDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Points from an earlier use are dropped before a preview fills the array again.
    m_points->Empty();
    m_format = 0;
    // Each opening starts again at format 0 with comma, semicolon, space and tab checked, whatever
    // was chosen before.
    m_comma = m_semicolon = m_space = m_tab = 1;
    m_other = 0;
    m_otherDelimiter.Empty();
    // This pushes the defaults and the caller's file name to the controls before the previews read
    // them back with UpdateData(TRUE).
    UpdateData(FALSE);
    // A file the caller chose is shown at once and cannot be changed.
    if (!m_fileName.IsEmpty()) {
        GetDlgItem(IDC_POINT_BROWSE)->EnableWindow(FALSE);
        FillInputPreview();
        FillOutputPreview();
    }
    return TRUE;
}

void CPointFileDlg::OnOK()
{
    // The controls are read into the members so the caller sees the final settings; the file
    // itself is not read again here.
    UpdateData(TRUE);
    CDialog::OnOK();
}

void CPointFileDlg::OnBrowse()
{
    CFileDialog chooser(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        L"Point Files (*.*)|*.*||", nullptr);
    if (chooser.DoModal() == IDCANCEL)
        return;
    // The controls are read into the members before m_fileName changes, so pushing them back with
    // the new name keeps any settings the user changed.
    UpdateData(TRUE);
    m_fileName = chooser.GetPathName();
    UpdateData(FALSE);
    FillInputPreview();
    FillOutputPreview();
}

void CPointFileDlg::OnSettingsChanged()
{
    FillOutputPreview();
}

void CPointFileDlg::FillInputPreview()
{
    m_inputPreview.ResetContent();
    UpdateData(TRUE);
    if (m_fileName.IsEmpty())
        return;
    // Text mode turns each "\r\n" into a single '\n' before fgetws sees it.
    FILE* file = InputFile::Open(m_fileName, L"rt");
    if (!file) {
        MessageBox(L"Error reading point file", L"Error", MB_ICONWARNING);
        return;
    }
    // Each piece loses its last character (the line end); after a final
    // line end the empty piece at the end of the file shows as an empty row.
    wchar_t piece[kPieceLength + 2];
    // The limit counts rows, not lines, so a line longer than 254 characters takes more than one
    // of the 100 rows.
    for (int rows = 0; !feof(file) && !ferror(file) && rows < kPreviewLines; ++rows) {
        piece[0] = L'\0';
        // fgetws gets kPieceLength + 1 slots, so each piece holds at most 254 characters. piece is
        // cleared first so that a read returning nothing shows an empty row rather than the
        // previous text.
        fgetws(piece, kPieceLength + 1, file);
        const size_t length = wcslen(piece);
        if (length > 0)
            piece[length - 1] = L'\0';
        m_inputPreview.AddString(piece);
    }
    fclose(file);
}

void CPointFileDlg::FillOutputPreview()
{
    [[maybe_unused]] CWaitCursor wait;
    // This returns before clearing, so with no input rows (no file chosen, or the file could not
    // be opened) the output list keeps its rows and the file is not read.
    if (m_inputPreview.GetCount() == 0)
        return;
    m_outputPreview.ResetContent();
    UpdateData(TRUE);
    // KorTXT::Read is given the file name, not the preview rows. When it fails, the output list
    // stays empty.
    if (!KorTXT::Read(m_fileName, m_format, Delimiters(), m_points))
        return;
    // Points 0 to 100, as far as there are points.
    for (int i = 0; i <= kPreviewLines && i < m_points->Count(); ++i) {
        const Kor3dPoint& point = (*m_points)[i];
        CString row;
        // A point numbered 12 at (1.5, 2, 0) with the description "pin" shows as "12, 1.500000,
        // 2.000000, 0.000000, pin".
        row.Format(L"%s, %f, %f, %f, %s", point.m_number, point.m_point.x, point.m_point.y, point.m_point.z,
                   point.m_description);
        m_outputPreview.AddString(row);
    }
}

CString CPointFileDlg::Delimiters() const
{
    // The set is built in a fixed order: with every box checked and "|" in Other, it is ",; \t|".
    // Only the first character of Other counts, and Other checked with an empty field adds
    // nothing.
    CString set;
    if (m_comma)
        set += L',';
    if (m_semicolon)
        set += L';';
    if (m_space)
        set += L' ';
    if (m_tab)
        set += L'\t';
    if (m_other && !m_otherDelimiter.IsEmpty())
        set += m_otherDelimiter[0];
    return set;
}

// Every format, delimiter and Other-text change refills only the output preview; Browse refills
// both previews.
BEGIN_MESSAGE_MAP(CPointFileDlg, CDialog)
ON_BN_CLICKED(IDC_POINT_BROWSE, &CPointFileDlg::OnBrowse)
ON_CBN_SELCHANGE(IDC_POINT_FORMAT, &CPointFileDlg::OnSettingsChanged)
ON_BN_CLICKED(IDC_POINT_COMMA, &CPointFileDlg::OnSettingsChanged)
ON_BN_CLICKED(IDC_POINT_OTHER, &CPointFileDlg::OnSettingsChanged)
ON_BN_CLICKED(IDC_POINT_SEMICOLON, &CPointFileDlg::OnSettingsChanged)
ON_BN_CLICKED(IDC_POINT_SPACE, &CPointFileDlg::OnSettingsChanged)
ON_BN_CLICKED(IDC_POINT_TAB, &CPointFileDlg::OnSettingsChanged)
ON_EN_CHANGE(IDC_POINT_OTHER_DELIMITER, &CPointFileDlg::OnSettingsChanged)
END_MESSAGE_MAP()
