// A point of two 32-bit coordinates.
#pragma once

#include "WinTypes.h"

class CPoint : public POINT
{
  public:
    // The default point is the origin; equality needs both x and y to match.
    CPoint() : POINT{0, 0} {}
    CPoint(LONG px, LONG py) : POINT{px, py} {}
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }
};
