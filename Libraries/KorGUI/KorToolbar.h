#pragma once

#include "CWnd.h"
#include "WinTypes.h"

// A tool bar whose buttons may show text labels and small or large icons.
// No bitmaps are drawn on this system: the options are kept as state and
// bitmap resources are looked up by name or id.
class KorToolbar : public CWnd
{
  public:
    enum TextOptions : int { toTextLabels, toTextOnRight, toNoTextLabels };
    enum IconOptions : int { ioSmallIcons, ioLargeIcons };

    KorToolbar() = default;

    TextOptions GetTextOptions() { return m_textOptions; }
    IconOptions GetIconOptions() { return m_iconOptions; }
    void SetTextOptions(TextOptions options) { m_textOptions = options; }
    void SetIconOptions(IconOptions options) { m_iconOptions = options; }

    // Loads the bar's bitmap from a resource given by name or, through
    // MAKEINTRESOURCE, by number. Nonzero when a bitmap was loaded; this
    // system holds no bitmap resources, so the result is 0.
    virtual int LoadBitmapW(const wchar_t* resourceName);
    int LoadBitmapW(UINT resourceId) { return LoadBitmapW(MAKEINTRESOURCE(LOWORD(resourceId))); }

  protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }

  private:
    TextOptions m_textOptions = toTextLabels;
    IconOptions m_iconOptions = ioSmallIcons;
};
