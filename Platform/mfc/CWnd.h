// A window object over a window handle: top-level windows (a host's main
// window), dialogs and their controls.
#pragma once

#include "CCmdTarget.h"
#include "CString.h"
#include "WinTypes.h"

#include <memory>

class Window;

class CWnd : public CCmdTarget
{
  public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object for a live handle (the attached one, else a temporary owned
    // by the window); nullptr for a null or dead handle.
    static CWnd* FromHandle(HWND handle);
    // The window the user works in: here the top-level window made last
    // that is still open (a host's main window).
    static CWnd* GetActiveWindow();
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Creates a top-level window (parent nullptr) or a child window.
    virtual BOOL Create(const wchar_t* className, const wchar_t* windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
    virtual BOOL DestroyWindow();

    CWnd* GetDlgItem(int id) const;
    BOOL EnableWindow(BOOL enable = TRUE);
    void SetWindowText(const wchar_t* text);
    void GetWindowText(CString& text) const;

    // A message box owned by this window, through the front end.
    int MessageBox(const wchar_t* text, const wchar_t* caption = nullptr, UINT type = MB_OK);

    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    HWND m_hWnd = nullptr;

    // Binds this object to an existing control of parent (as DDX_Control does).
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

  protected:
    Window* window() const;

  private:
    std::unique_ptr<Window> m_ownWindow; // a window this object created
};
