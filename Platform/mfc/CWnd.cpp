/*
 * Binds CWnd objects to Window records by handle. Every lookup goes from m_hWnd through
 * Window::FromHandle, so a dead handle yields null. Create either adds a control to the parent's
 * window or makes a top-level Window that this object owns. SubclassDlgItem binds the object to an
 * existing control instead.
 */
#include "CWnd.h"

#include "AfxModuleState.h"
#include "FrontEnd.h"
#include "Window.h"

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (Window* w = window())
        w->Detach(this);
}

CWnd* CWnd::FromHandle(HWND handle)
{
    Window* w = Window::FromHandle(handle);
    return w ? w->Object() : nullptr;
}

CWnd* CWnd::GetActiveWindow()
{
    Window* w = Window::LastTopLevel();
    return w ? w->Object() : nullptr;
}

Window* CWnd::window() const
{
    return Window::FromHandle(m_hWnd);
}

BOOL CWnd::Create(const wchar_t*, const wchar_t* windowName, DWORD style, const RECT&, CWnd* parent, UINT id)
{
    // An object already bound to a window cannot be created again, and a parent with no live
    // window also fails; the class name and rect are not used.
    if (m_hWnd)
        return FALSE;
    Window* parentWindow = parent ? parent->window() : nullptr;
    if (parent && !parentWindow)
        return FALSE;
    if (parentWindow) {
        DialogControl control;
        control.id = static_cast<int>(id);
        control.text = windowName;
        control.style = style;
        Window* child = parentWindow->AddControl(control);
        child->Attach(this);
        m_hWnd = child->handle();
        return TRUE;
    }
    // Only a top-level window is owned here, so DestroyWindow succeeds for it but returns FALSE
    // for a child control.
    m_ownWindow = std::make_unique<Window>(Window::Kind::TopLevel, nullptr);
    m_ownWindow->text = windowName;
    m_ownWindow->style = style;
    m_ownWindow->Attach(this);
    m_hWnd = m_ownWindow->handle();
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_ownWindow)
        return FALSE;
    m_ownWindow.reset();
    m_hWnd = nullptr;
    return TRUE;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    Window* w = window();
    Window* child = w ? w->Child(id) : nullptr;
    return child ? child->Object() : nullptr;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    Window* w = window();
    if (!w)
        return FALSE;
    // Returns the previous state, as Windows does: TRUE if the window was disabled before the
    // call.
    BOOL wasDisabled = !w->enabled;
    w->enabled = enable != FALSE;
    return wasDisabled;
}

void CWnd::SetWindowText(const wchar_t* text)
{
    if (Window* w = window())
        w->text = text;
}

void CWnd::GetWindowText(CString& text) const
{
    Window* w = window();
    text = w ? w->text : CString();
}

int CWnd::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type)
{
    // Without a caption, the application's name is used.
    return FrontEnd::Current().MessageBox(m_hWnd, CString(text), CString(caption ? caption : AfxGetAppName()),
                                          type);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    Window* w = parent ? parent->window() : nullptr;
    Window* child = w ? w->Child(static_cast<int>(id)) : nullptr;
    if (!child || m_hWnd)
        return FALSE;
    child->Attach(this);
    m_hWnd = child->handle();
    return TRUE;
}
