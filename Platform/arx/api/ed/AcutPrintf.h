// Printing on the command line. The format has the Windows wide meaning: %s
// takes a wide string (or a CString), %S a narrow one.
#pragma once

#include "AdeskTypes.h"
#include "FormatArg.h"

int acutPrintfV(const ACHAR* format, FormatArgList args);

template <class... Args> int acutPrintf(const ACHAR* format, const Args&... args)
{
    return acutPrintfV(format, {FormatArg(args)...});
}
