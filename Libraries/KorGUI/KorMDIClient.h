#pragma once

#include "CPoint.h"
#include "CSize.h"
#include "CString.h"
#include "CWnd.h"
#include "Win32Window.h"
#include "WinTypes.h"

// The client area of a multiple-document frame, with a background colour
// and an optional background image placed at an origin.
class KorMDIClient : public CWnd
{
  public:
    enum DisplayModesEnum : int { DisplayTile, DisplayCentre, DisplayStretch };

    unsigned long GetBkColor() const { return m_backgroundColour; }
    void SetBkColor(unsigned long colour) { m_backgroundColour = colour; }
    DisplayModesEnum GetDisplayMode() const { return m_displayMode; }
    void SetDisplayMode(DisplayModesEnum mode) { m_displayMode = mode; }
    const CString& GetFileName() const { return m_fileName; }

    // Stores the image origin; with redraw 1 a live window is repainted whole.
    void SetOrigin(int x, int y, int redraw = 1)
    {
        m_origin.x = x;
        m_origin.y = y;
        if (redraw == 1 && IsWindow(m_hWnd))
            InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    void SetOrigin(const CPoint& origin, int redraw = 1) { SetOrigin(origin.x, origin.y, redraw); }
    const CPoint& GetOrigin() const { return m_origin; }
    const CSize& GetImageSize() const { return m_imageSize; }

    // Whether the frame saves the settings at exit and restores them at start.
    void SetAutoSaveRestore(int flag) { m_autoSaveRestore = flag; }
    int GetAutoSaveRestore() const { return m_autoSaveRestore; }

  private:
    unsigned long m_backgroundColour = RGB(128, 128, 128);
    int m_autoSaveRestore = 0;
    CString m_fileName; // the background image; none is loaded on this system
    CPoint m_origin;
    CSize m_imageSize;
    DisplayModesEnum m_displayMode = DisplayTile;
};
