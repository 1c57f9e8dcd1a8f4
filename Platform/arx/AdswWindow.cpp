#include "AdswWindow.h"

#include <cstdint>

// The host has no windows; its main window is a fixed non-null token that
// message boxes and dialogs accept as their owner.
HWND adsw_acadMainWnd()
{
    static const auto kMainWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x4d41494e));
    return kMainWindow;
}
