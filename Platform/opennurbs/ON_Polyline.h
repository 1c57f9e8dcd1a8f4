#pragma once

#include "ON_3dPointArray.h"

// A chain of line segments through its points.
class ON_Polyline : public ON_3dPointArray
{
  public:
    ON_Polyline() = default;
    ON_Polyline(const ON_3dPointArray& points) : ON_3dPointArray(points) {}

    int PointCount() const { return Count(); }
    int SegmentCount() const { return Count() > 0 ? Count() - 1 : 0; }
    // At least two points, all valid, and no segment shorter than tolerance.
    bool IsValid(double tolerance = 0.0) const;
    // At least four points, the last within tolerance of the first, and at
    // least one point farther than tolerance from both ends.
    bool IsClosed(double tolerance = 0.0) const;
    double Length() const;
};
