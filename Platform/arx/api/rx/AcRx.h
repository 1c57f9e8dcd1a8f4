// Application messages, their answers and the command flags.
#pragma once

#include "AdeskTypes.h"

namespace AcRx {

// What the host tells an application through its entry point (any int may
// arrive, hence the fixed type). Messages 6 to 15 carry no name the plug-in
// uses; 0 is the null message.
enum AppMsgCode : int {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kEndMsg = 15
};

enum AppRetCode { kRetOK = 0, kRetError = 3 };

} // namespace AcRx

// A command function: no arguments, no result.
typedef void (*AcRxFunctionPtr)();

// Command flags.
constexpr Adesk::Int32 ACRX_CMD_MODAL = 0x0;
// The command may run while another command waits for input.
constexpr Adesk::Int32 ACRX_CMD_TRANSPARENT = 0x1;
