/*
 * Runs a modal dialog from a template found through the module state. DoModal builds a Window from
 * the template's controls, calls OnInitDialog, lets the front end run the dialog, and then ends it
 * through OnCancel or EndDialog if it is still open. UpdateData turns a CUserException from data
 * exchange into FALSE, and OnOK ends the dialog only when saving succeeds.
 */
#include "CDialog.h"

#include "AfxModuleState.h"
#include "CDataExchange.h"
#include "FrontEnd.h"
#include "Window.h"

#include <memory>

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::CDialog(const wchar_t* templateName, CWnd* parent)
    : m_nIDTemplate(IS_INTRESOURCE(templateName) ? LOWORD(templateName) : 0), m_pParentWnd(parent)
{
}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal()
{
    m_template = AfxFindDialogTemplate(m_nIDTemplate);
    // Returns -1 when no template is found or when this dialog already has a window.
    if (!m_template || m_hWnd)
        return -1;
    auto window = std::make_unique<Window>(Window::Kind::Dialog, nullptr);
    window->id = static_cast<int>(m_template->id);
    window->text = m_template->caption;
    for (const DialogControl& control : m_template->controls)
        window->AddControl(control);
    window->Attach(this);
    m_hWnd = window->handle();
    m_owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    m_ended = false;
    m_result = -1;

    OnInitDialog();
    // If OnInitDialog ended the dialog itself, the front end is skipped. If an overridden OnCancel
    // does not end it either, EndDialog(IDCANCEL) does, so the function always returns with the
    // dialog ended.
    if (!m_ended)
        FrontEnd::Current().RunDialog(*this);
    if (!m_ended)
        OnCancel();
    if (!m_ended)
        EndDialog(IDCANCEL);

    // Destroying the window and clearing m_hWnd and m_template lets the same object run DoModal
    // again.
    window.reset();
    m_hWnd = nullptr;
    m_template = nullptr;
    return m_result;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
