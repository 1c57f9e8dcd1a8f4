#include "AdswWindow.h"

#include "mfc.h"

// The host draws nothing, but its main window is a real top-level window of
// the MFC layer, so CWnd::FromHandle finds it and dialogs take it as their
// owner. It lives to the end of the process (never freed), so it outlives
// every window and dialog that names it.
HWND adsw_acadMainWnd()
{
    static const HWND kMainWindow = [] {
        auto* window = new CWnd;
        window->Create(nullptr, L"CAD host", WS_VISIBLE, RECT{0, 0, 0, 0}, nullptr, 0);
        return window->m_hWnd;
    }();
    return kMainWindow;
}
