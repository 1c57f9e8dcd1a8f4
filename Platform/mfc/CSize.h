// A size of two 32-bit extents.
#pragma once

#include "WinTypes.h"

class CSize : public SIZE
{
  public:
    // The default size is zero by zero; equality needs both cx and cy to match.
    CSize() : SIZE{0, 0} {}
    CSize(LONG width, LONG height) : SIZE{width, height} {}
    bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(const CSize& other) const { return !(*this == other); }
};
