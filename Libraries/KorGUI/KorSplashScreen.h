#pragma once

#include "WinTypes.h"

// A splash screen: a bitmap resource of a module shown over a parent window
// for a while at start. No window is shown on this system, so the splash
// window stays null; the settings are kept and copied with the object.
class KorSplashScreen
{
  public:
    KorSplashScreen(HINSTANCE resources = nullptr, UINT bitmapId = 0, HWND parent = nullptr,
                    UINT displayMs = 2000, UINT flags = 0);
    KorSplashScreen(const KorSplashScreen&) = default;
    KorSplashScreen& operator=(const KorSplashScreen&) = default;
    virtual ~KorSplashScreen();

    HWND GetParentHwnd() const { return m_parent; }
    UINT GetBitmapId() const { return m_bitmapId; }
    UINT GetDisplayTime() const { return m_displayMs; }
    UINT GetFlags() const { return m_flags; }
    HWND GetSplashHwnd() const { return m_window; }
    HINSTANCE GetResourceModule() const { return m_resources; }

  private:
    HWND m_parent;
    UINT m_bitmapId;
    UINT m_displayMs;
    UINT m_flags;
    HWND m_window = nullptr;
    HINSTANCE m_resources;
};
