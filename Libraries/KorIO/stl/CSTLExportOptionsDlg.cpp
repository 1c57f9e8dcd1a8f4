/*
 * An MFC dialog whose template is built in code and registered; DoDataExchange moves the checked
 * radio button into m_fileType, and OnOK runs that exchange before the dialog closes.
 */
#include "CSTLExportOptionsDlg.h"

#include "KorIOResource.h"

CSTLExportOptionsDlg::CSTLExportOptionsDlg(CWnd* parent) : CDialog(IDD_STL_EXPORT_OPTIONS, parent) {}

void CSTLExportOptionsDlg::RegisterTemplate()
{
    // Position and size in dialog units, as the resource gives them.
    auto control = [](int id, ControlKind kind, const wchar_t* text, LONG x, LONG y, LONG w, LONG h,
                      DWORD style) {
        // Width and height become the right and bottom edges: ASCII at x 55 with width 34 ends at
        // 89.
        return DialogControl{id, kind, text, {x, y, x + w, y + h}, style, {}};
    };
    DialogTemplate dialog;
    dialog.id = IDD_STL_EXPORT_OPTIONS;
    dialog.caption = L"STL Export Options";
    dialog.rect = {0, 0, 144, 53};
    dialog.fontName = L"MS Sans Serif";
    dialog.fontSize = 8;
    // ASCII carries WS_GROUP, so DDX_Radio counts from it: ASCII gives 0 and Binary 1.
    dialog.controls = {
        control(IDC_STL_ASCII, ControlKind::RadioButton, L"ASCII", 55, 7, 34, 10,
                BS_AUTORADIOBUTTON | WS_GROUP),
        control(IDC_STL_BINARY, ControlKind::RadioButton, L"Binary", 102, 7, 35, 10, BS_AUTORADIOBUTTON),
        control(IDOK, ControlKind::DefPushButton, L"&OK", 17, 32, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
        control(IDCANCEL, ControlKind::PushButton, L"&Cancel", 76, 32, 50, 14, WS_TABSTOP),
        control(-1, ControlKind::Static, L"File type", 7, 7, 27, 8, WS_GROUP),
        control(-1, ControlKind::Static, L"", 7, 23, 130, 1, 0),
    };
    AfxRegisterDialogTemplate(dialog);
}

void CSTLExportOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_STL_ASCII, m_fileType);
}

void CSTLExportOptionsDlg::OnOK()
{
    // The choice is read from the buttons here, so m_fileType holds it once DoModal returns IDOK.
    UpdateData(TRUE);
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CSTLExportOptionsDlg, CDialog)
END_MESSAGE_MAP()
