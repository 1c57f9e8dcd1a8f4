// A rectangle: left, top, right, bottom.
#pragma once

#include "CPoint.h"
#include "CSize.h"

class CRect : public RECT
{
  public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CRect(const RECT& other) : RECT(other) {}
    // Edges are not normalised: CRect(10, 20, 30, 60) has width 20 and height 40, and with left
    // and right swapped the width is -20.
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
