/*
 * Builds the options dialog's template in code and registers it during static initialisation, so
 * CDialog can create the dialog by IDD like a resource. On opening, the file type and resolution
 * are read from the registry into the members and pushed to the controls. OK pulls them back from
 * the controls, validates them and writes them to the registry before the dialog closes.
 */
#include "CMeshfoldOptionsDlg.h"

#include "KorRegistry.h"

namespace {

// The one key under which both values are read and written.
const wchar_t kRegistryKey[] = L"Software\\Orvane\\Meshfold for AutoCAD";

// The dialog resource, part of the module from load on.
DialogTemplate OptionsDialog()
{
    DialogTemplate dialog;
    dialog.id = CMeshfoldOptionsDlg::IDD;
    dialog.caption = L"Meshfold for AutoCAD Options";
    dialog.rect = {0, 0, 248, 92};
    dialog.fontName = L"MS Sans Serif";
    dialog.fontSize = 8;
    // Rectangles are left, top, right and bottom in dialog units, written as position plus size.
    // WS_GROUP on ASCII starts the radio group, so ASCII counts as 0 and Binary as 1. The labels
    // share id -1 and are not exchanged with members.
    dialog.controls = {
        {CMeshfoldOptionsDlg::IDC_ASCII,
         ControlKind::RadioButton,
         L"ASCII",
         {56, 7, 56 + 34, 7 + 10},
         BS_AUTORADIOBUTTON | WS_GROUP,
         {}},
        {CMeshfoldOptionsDlg::IDC_BINARY,
         ControlKind::RadioButton,
         L"Binary",
         {102, 7, 102 + 35, 7 + 10},
         BS_AUTORADIOBUTTON,
         {}},
        {CMeshfoldOptionsDlg::IDC_RESOLUTION,
         ControlKind::Slider,
         L"Slider1",
         {51, 22, 51 + 190, 22 + 21},
         TBS_AUTOTICKS | WS_TABSTOP,
         {}},
        {IDOK, ControlKind::DefPushButton, L"&OK", {70, 71, 70 + 50, 71 + 14}, BS_DEFPUSHBUTTON, {}},
        {IDCANCEL, ControlKind::PushButton, L"&Cancel", {128, 71, 128 + 50, 71 + 14}, BS_PUSHBUTTON, {}},
        {-1, ControlKind::Static, L"Resolution", {7, 25, 7 + 34, 25 + 8}, 0, {}},
        {-1, ControlKind::Static, L"Low", {54, 44, 54 + 14, 44 + 8}, 0, {}},
        {-1, ControlKind::Static, L"High", {225, 44, 225 + 16, 44 + 8}, 0, {}},
        {-1, ControlKind::Static, L"Medium", {134, 44, 134 + 26, 44 + 8}, 0, {}},
        {-1, ControlKind::Static, L"", {8, 62, 8 + 233, 62 + 1}, 0, {}},
        {-1, ControlKind::Static, L"VTK file type", {7, 7, 7 + 41, 7 + 8}, 0, {}},
    };
    return dialog;
}

// Runs during static initialisation; the comma operator makes the registration a side effect of
// initialising a bool.
const bool kRegistered = (AfxRegisterDialogTemplate(OptionsDialog()), true);

} // namespace

// A file type of -1 checks no radio button until OnInitDialog sets the stored value.
CMeshfoldOptionsDlg::CMeshfoldOptionsDlg(CWnd* parent) : CDialog(IDD, parent), m_fileType(-1), m_resolution(0)
{
}

void CMeshfoldOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Radio takes the group's first button and maps the checked button to its position in the
    // group.
    DDX_Radio(pDX, IDC_ASCII, m_fileType);
    DDX_Slider(pDX, IDC_RESOLUTION, m_resolution);
}

BOOL CMeshfoldOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    KorRegistry registry;
    registry.SetKey(kRegistryKey, 1);
    // When a value is absent, the defaults are the binary file type (1) and the middle slider
    // position 50.
    m_fileType = registry.ReadInt(L"Type", 1);
    m_resolution = registry.ReadInt(L"Resolution", 50);
    // FALSE copies the members into the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CMeshfoldOptionsDlg::OnOK()
{
    // UpdateData(TRUE) reads the controls into the members. When validation fails, the dialog
    // stays open and nothing is written.
    if (!UpdateData(TRUE))
        return;
    KorRegistry registry;
    registry.SetKey(kRegistryKey, 1);
    registry.WriteInt(L"Type", m_fileType);
    registry.WriteInt(L"Resolution", m_resolution);
    // The dialog closes with IDOK only after both values are stored.
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CMeshfoldOptionsDlg, CDialog)
END_MESSAGE_MAP()
