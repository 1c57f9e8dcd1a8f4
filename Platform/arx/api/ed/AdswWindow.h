// The host's main window: the owner of the plug-in's message boxes and dialogs.
#pragma once

#include "WinTypes.h"

HWND adsw_acadMainWnd();
