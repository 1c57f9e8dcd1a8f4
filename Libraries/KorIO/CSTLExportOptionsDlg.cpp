/*
 * Builds a dialog template in memory, with the controls laid out in dialog units, and registers it
 * under IDD_STL_EXPORT_OPTIONS so that the constructor can create the dialog from that id. The
 * radio choice between ASCII and Binary is exchanged with m_fileType.
 */
#include "CSTLExportOptionsDlg.h"

#include "KorIOResource.h"

CSTLExportOptionsDlg::CSTLExportOptionsDlg(CWnd* parent) : CDialog(IDD_STL_EXPORT_OPTIONS, parent) {}

void CSTLExportOptionsDlg::RegisterTemplate()
{
    DialogTemplate dialog;
    dialog.id = IDD_STL_EXPORT_OPTIONS;
    dialog.caption = L"STL Export Options";
    dialog.rect = {0, 0, 144, 53};
    dialog.fontName = L"MS Sans Serif";
    dialog.fontSize = 8;
    // WS_GROUP on the ASCII button starts the radio group and WS_GROUP on the "File type" label
    // ends it, so DDX_Radio gives 0 for ASCII and 1 for Binary.
    dialog.controls = {
        {IDC_STL_ASCII, ControlKind::RadioButton, L"ASCII", {55, 7, 55 + 34, 7 + 10}, BS_AUTORADIOBUTTON | WS_GROUP, {}},
        {IDC_STL_BINARY, ControlKind::RadioButton, L"Binary", {102, 7, 102 + 35, 7 + 10}, BS_AUTORADIOBUTTON, {}},
        {IDOK, ControlKind::DefPushButton, L"&OK", {17, 32, 17 + 50, 32 + 14}, BS_DEFPUSHBUTTON | WS_TABSTOP, {}},
        {IDCANCEL, ControlKind::PushButton, L"&Cancel", {76, 32, 76 + 50, 32 + 14}, WS_TABSTOP, {}},
        {-1, ControlKind::Static, L"File type", {7, 7, 7 + 27, 7 + 8}, WS_GROUP, {}},
        {-1, ControlKind::Static, L"", {7, 23, 7 + 130, 23 + 1}, 0, {}},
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
    // Copies the checked button into m_fileType before the dialog closes.
    UpdateData(TRUE);
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CSTLExportOptionsDlg, CDialog)
END_MESSAGE_MAP()
