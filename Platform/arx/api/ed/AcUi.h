// The host's dialog support library. Its dialogs need no set-up here, so
// initialising it for a plug-in does nothing.
#pragma once

inline void InitAcUiDLL() {}
