/*
 * Maps message boxes to the current front end. Repainting is tracked as one flag per window, and
 * the rectangles passed in are ignored.
 */
#include "Win32Window.h"

#include "AfxModuleState.h"
#include "CWnd.h"
#include "FrontEnd.h"
#include "Window.h"

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    return FrontEnd::Current().MessageBox(owner, CString(text), CString(caption ? caption : L"Error"), type);
}

int AfxMessageBox(const wchar_t* text, UINT type, UINT)
{
    CWnd* main = AfxGetMainWnd();
    // Without a main window, the box is shown unowned.
    return FrontEnd::Current().MessageBox(main ? main->m_hWnd : nullptr, CString(text),
                                          CString(AfxGetAppName()), type);
}

BOOL IsWindow(HWND window)
{
    return Window::FromHandle(window) != nullptr;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL)
{
    Window* w = Window::FromHandle(window);
    if (!w)
        return FALSE;
    w->needsPaint = true;
    return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL)
{
    Window* w = Window::FromHandle(window);
    // No area is tracked, so the rectangle reported is always empty, whether or not a repaint is
    // pending.
    if (rect)
        *rect = RECT{0, 0, 0, 0};
    return w && w->needsPaint;
}

BOOL ValidateRect(HWND window, const RECT*)
{
    Window* w = Window::FromHandle(window);
    if (!w)
        return FALSE;
    w->needsPaint = false;
    return TRUE;
}
