/*
 * Formats the text with the collected arguments and prints it on the host console.
 */
#include "AcutPrintf.h"

#include "ArxHost.h"
#include "Formatter.h"

int acutPrintfV(const ACHAR* format, FormatArgList args)
{
    if (!format)
        return RTERROR;
    ArxHost::instance().console().print(Formatter::Format(format, {args.begin(), args.size()}));
    return RTNORM;
}
