// The state of one window or dialog control: what a window handle points
// to. Front ends and DDX read and change controls only through this state.
#pragma once

#include "CString.h"
#include "DialogTemplate.h"
#include "WinTypes.h"

#include <memory>
#include <vector>

class CWnd;

class Window
{
  public:
    enum class Kind { TopLevel, Dialog, Control };

    Window(Kind kind, Window* parent);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() { return reinterpret_cast<HWND>(this); }
    // The live window of a handle; nullptr for a handle that names none.
    static Window* FromHandle(HWND handle);
    // The top-level window made last that is still alive, or nullptr.
    static Window* LastTopLevel();

    Window* AddControl(const DialogControl& control);
    Window* Child(int id) const;
    const std::vector<std::unique_ptr<Window>>& children() const { return m_children; }
    // The controls of the radio group that starts at or contains this one.
    std::vector<Window*> RadioGroup();
    // The C++ object for this window: the one attached, else a temporary.
    CWnd* Object();
    void Attach(CWnd* object) { m_object = object; }
    void Detach(CWnd* object);

    Kind kind;
    Window* parent;
    int id = 0;
    ControlKind control = ControlKind::Static;
    CString text;
    DWORD style = 0;
    bool enabled = true;
    int check = BST_UNCHECKED;
    std::vector<CString> items; // combo and list box rows
    int selection = -1;
    int position = 0;
    int rangeMin = 0;
    int rangeMax = 100;
    bool needsPaint = false;

  private:
    std::vector<std::unique_ptr<Window>> m_children;
    CWnd* m_object = nullptr;
    std::unique_ptr<CWnd> m_temporary;
};
