/*
 * Defines the 3DM export options dialog from an in-memory template. RegisterTemplate must run
 * before the dialog is shown. DoDataExchange moves the combo box selection to and from m_version,
 * and OnOK stores that selection before closing.
 */
#include "C3DMExportOptionsDlg.h"

#include "KorIOResource.h"

C3DMExportOptionsDlg::C3DMExportOptionsDlg(CWnd* parent) : CDialog(IDD_3DM_EXPORT_OPTIONS, parent) {}

void C3DMExportOptionsDlg::RegisterTemplate()
{
    // Rectangles in dialog units (left, top, right, bottom), from the resource.
    const DWORD combo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    DialogTemplate dialog;
    dialog.id = IDD_3DM_EXPORT_OPTIONS;
    dialog.caption = L"3DM Export Options";
    dialog.rect = {0, 0, 123, 60};
    dialog.fontName = L"MS Sans Serif";
    dialog.fontSize = 8;
    // Controls with id -1 are never read back. The combo box's bottom of 63 sets the height of its
    // opened list, not of the closed box.
    dialog.controls = {
        {IDC_3DM_VERSION, ControlKind::ComboBox, L"", {66, 7, 116, 63}, combo, {L"2.0", L"3.0", L"4.0"}},
        {IDOK, ControlKind::DefPushButton, L"&OK", {7, 39, 57, 53}, BS_DEFPUSHBUTTON | WS_TABSTOP, {}},
        {IDCANCEL, ControlKind::PushButton, L"&Cancel", {66, 39, 116, 53}, WS_TABSTOP, {}},
        {-1, ControlKind::Static, L"3DM version", {7, 9, 48, 17}, 0, {}},
        {-1, ControlKind::Static, L"", {7, 29, 116, 30}, 0, {}},
    };
    AfxRegisterDialogTemplate(dialog);
}

void C3DMExportOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // When the dialog opens, m_version 1 selects "3.0". On exchange back, the selected item's
    // index is written to m_version.
    DDX_CBIndex(pDX, IDC_3DM_VERSION, m_version);
}

void C3DMExportOptionsDlg::OnOK()
{
    UpdateData(TRUE);
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(C3DMExportOptionsDlg, CDialog)
END_MESSAGE_MAP()
