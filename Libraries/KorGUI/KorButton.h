#pragma once

#include "CWnd.h"

// A push button of the library's own look. Its version tells programs which
// release of the button they run with.
class KorButton : public CWnd
{
  public:
    static short GetVersionI() { return 39; }
    static const wchar_t* GetVersionC() { return L"3.9"; }
};
