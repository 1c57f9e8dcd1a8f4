// Opening a file with the program the desktop associates with it.
#pragma once

#include "WinTypes.h"

// Only the verb "open" (or none) is known. The file must exist; it is handed
// to the opener ("xdg-open", or the program named by the environment
// variable KOR_OPEN_COMMAND) as one argument, never through a shell.
// Waits for the opener. As on Windows, a result above 32 means success;
// SE_ERR_FNF when the file does not exist, SE_ERR_NOASSOC when it cannot be
// opened.
HINSTANCE ShellExecuteW(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* directory, int show);
