/*
 * Keeps the splash settings given to the constructor; the splash window handle stays null.
 */
#include "KorSplashScreen.h"

KorSplashScreen::KorSplashScreen(HINSTANCE resources, UINT bitmapId, HWND parent, UINT displayMs, UINT flags)
    : m_parent(parent), m_bitmapId(bitmapId), m_displayMs(displayMs), m_flags(flags), m_resources(resources)
{
}

KorSplashScreen::~KorSplashScreen() = default;
