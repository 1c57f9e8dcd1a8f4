/*
 * Forwards system-variable reads and writes to the host's variable table, which decides the
 * status.
 */
#include "AcedSysVars.h"

#include "ArxHost.h"

int acedGetVar(const ACHAR* name, resbuf* value)
{
    return ArxHost::instance().sysVars().get(name, value);
}

int acedSetVar(const ACHAR* name, const resbuf* value)
{
    return ArxHost::instance().sysVars().set(name, value);
}
