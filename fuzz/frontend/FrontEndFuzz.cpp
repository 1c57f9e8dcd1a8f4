// The text front end reading arbitrary answer scripts: a dialog with every
// kind of control, a question box, file dialogs and a password prompt.
// Whatever the script says, each ends, and only what a user could do is done.
#include "mfc.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Turns every broken rule into an abort, which the fuzzer records as a crash.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Dialog 500, built from the template that Register adds; its fields are bound to the controls by
// DoDataExchange and read by the checks after DoModal.
class Everything : public CDialog
{
  public:
    Everything() : CDialog(500u) {}
    // m_slider starts at 150, the top of the 0 to 150 range checked afterwards. m_radio may come
    // back as -1 when neither radio button is set.
    int m_radio = 1, m_check = 0, m_choice = 0, m_slider = 150, m_list = -1;
    // m_locked is bound to the read-only edit 508, so it must still read "locked" after the dialog
    // ends.
    CString m_text, m_locked = L"locked";
    CListBox m_rows;

  protected:
    BOOL OnInitDialog() override
    {
        // The base call runs the data exchange, which attaches m_rows to control 506 through
        // DDX_Control; AddString only works after that.
        CDialog::OnInitDialog();
        m_rows.AddString(L"row");
        // Button 507 starts disabled and shares its click handler with 510.
        GetDlgItem(507)->EnableWindow(FALSE);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, 506, m_rows);
        DDX_Radio(pDX, 501, m_radio);
        DDX_Check(pDX, 503, m_check);
        DDX_CBIndex(pDX, 504, m_choice);
        DDX_Text(pDX, 505, m_text);
        DDX_Text(pDX, 508, m_locked);
        DDX_Slider(pDX, 509, m_slider);
        DDX_LBIndex(pDX, 506, m_list);
        // Failing the save while the text is "fail" keeps the dialog open, so an OK result can
        // never carry that text.
        if (pDX->m_bSaveAndValidate && m_text == L"fail")
            pDX->Fail();
    }
    // The list is sorted (LBS_SORT), so each new "clicked" row takes a place by its text, not at
    // the end.
    void OnButton() { m_rows.AddString(L"clicked"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Everything, CDialog)
ON_BN_CLICKED(507, &Everything::OnButton)
ON_BN_CLICKED(510, &Everything::OnButton)
END_MESSAGE_MAP()

void Register()
{
    DialogTemplate dialog;
    dialog.id = 500;
    dialog.caption = L"Everything";
    // WS_GROUP on 501 opens the radio group and on 503 closes it, so m_radio is an index over 501
    // and 502 only. The trailing static's WS_GROUP closes the check box's group.
    dialog.controls = {
        {501, ControlKind::RadioButton, L"&One", {}, WS_GROUP, {}},
        {502, ControlKind::RadioButton, L"Two", {}, 0, {}},
        {503, ControlKind::CheckBox, L"Check", {}, WS_GROUP, {}},
        {504, ControlKind::ComboBox, L"", {}, 0, {L"2.0", L"3.0", L"4.0"}},
        {505, ControlKind::Edit, L"", {}, 0, {}},
        {506, ControlKind::ListBox, L"", {}, LBS_SORT, {}},
        {507, ControlKind::PushButton, L"Disabled", {}, 0, {}},
        {508, ControlKind::Edit, L"", {}, ES_READONLY, {}},
        {509, ControlKind::Slider, L"Slider1", {}, 0, {}},
        {510, ControlKind::PushButton, L"&Add", {}, 0, {}},
        {IDOK, ControlKind::DefPushButton, L"&OK", {}, 0, {}},
        {IDCANCEL, ControlKind::PushButton, L"&Cancel", {}, 0, {}},
        {-1, ControlKind::Static, L"Label", {}, WS_GROUP, {}},
    };
    AfxRegisterDialogTemplate(dialog);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A function-local static, so the template is registered once per process, not once per input.
    static bool registered = (Register(), true);
    (void)registered;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    TextFrontEnd text(in, out);
    // Install hands back the front end it replaces, which is put back at the end so the next input
    // starts from it again.
    FrontEnd* previous = FrontEnd::Install(&text);

    Everything dialog;
    INT_PTR result = dialog.DoModal();
    Check(result == IDOK || result == IDCANCEL);
    Check(dialog.m_locked == L"locked");
    Check(dialog.m_slider >= 0 && dialog.m_slider <= 150);
    Check(dialog.m_radio >= -1 && dialog.m_radio <= 1);
    Check(result == IDCANCEL || dialog.m_text != L"fail");

    int answer = AfxMessageBox(L"Replace?", MB_YESNOCANCEL);
    Check(answer == IDYES || answer == IDNO || answer == IDCANCEL);
    // Overwrite prompt on, so the script may also have to answer that question before the dialog
    // ends.
    CFileDialog save(FALSE, L"vtk", L"Export", OFN_OVERWRITEPROMPT, L"VTK (*.vtk)|*.vtk||");
    if (save.DoModal() == IDOK)
        Check(!save.GetPathName().IsEmpty());
    CString password;
    // The entered password is not checked; the prompt only has to end.
    text.Password(L"RP Password", L"Password for x", password, nullptr);
    FrontEnd::Install(previous);
    return 0;
}
