#pragma once

#include "ON_3dPoint.h"
#include "ON_3dVector.h"

class ON_Xform;

// A line segment from `from` to `to`; the default one has both ends at the origin.
class ON_Line
{
  public:
    ON_3dPoint from{0.0, 0.0, 0.0};
    ON_3dPoint to{0.0, 0.0, 0.0};

    ON_Line() = default;
    ON_Line(const ON_3dPoint& from_pt, const ON_3dPoint& to_pt) : from(from_pt), to(to_pt) {}

    bool Create(const ON_3dPoint& from_pt, const ON_3dPoint& to_pt);
    ON_3dPoint& operator[](int i) { return i ? to : from; }
    const ON_3dPoint& operator[](int i) const { return i ? to : from; }

    // Valid: both ends valid and distinct.
    bool IsValid() const;
    double Length() const { return from.DistanceTo(to); }
    ON_3dVector Direction() const { return to - from; }
    // from at t = 0, to at t = 1.
    ON_3dPoint PointAt(double t) const;
    // Parameter of the closest point on the infinite line; false for a point line.
    bool ClosestPointTo(const ON_3dPoint& point, double* t) const;
    bool Transform(const ON_Xform& xform);
};
