// Window functions of the Win32 API over this layer's windows, and message
// boxes through the front end.
#pragma once

#include "WinTypes.h"

// Shows a message box through the front end; the button chosen (IDOK, ...).
int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
inline int MessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    return MessageBoxW(owner, text, caption, type);
}
// A message box owned by the main window, captioned with the application's name.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK, UINT helpId = 0);

BOOL IsWindow(HWND window);
// Marks the window as needing a repaint; GetUpdateRect tells whether it does.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
