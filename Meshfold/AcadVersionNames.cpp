/*
 * The display names of the host releases; index 0 holds a placeholder name for a release that is
 * not recognised.
 */
#include "AcadVersionNames.h"

const wchar_t* const AcadVersionNames[kAcadVersionCount] = {
    L"AutoCAD ????", L"AutoCAD 2000", L"AutoCAD 2000i", L"AutoCAD 2002", L"AutoCAD 2004", L"AutoCAD 2005",
    L"AutoCAD 2006", L"AutoCAD 2007", L"AutoCAD 2008",  L"AutoCAD 2009", L"AutoCAD 2010",
};
