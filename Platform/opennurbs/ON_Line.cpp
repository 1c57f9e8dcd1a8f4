/*
 * Evaluates, validates and transforms a segment directly through its two end points.
 */
#include "ON_Line.h"

#include "ON_Xform.h"

bool ON_Line::Create(const ON_3dPoint& from_pt, const ON_3dPoint& to_pt)
{
    from = from_pt;
    to = to_pt;
    return IsValid();
}

bool ON_Line::IsValid() const
{
    return from.IsValid() && to.IsValid() && from != to;
}

ON_3dPoint ON_Line::PointAt(double t) const
{
    // Exact at both ends.
    return t < 0.5 ? from + t * (to - from) : to + (1.0 - t) * (from - to);
}

bool ON_Line::ClosestPointTo(const ON_3dPoint& point, double* t) const
{
    const ON_3dVector d = Direction();
    const double dd = d * d;
    if (!(dd > 0.0))
        return false;
    // The result is not clamped: from (0,0,0), to (2,0,0) and point (1,5,0) give 2 / 4 = 0.5, and
    // a point beyond to gives t > 1.
    if (t)
        *t = ((point - from) * d) / dd;
    return true;
}

bool ON_Line::Transform(const ON_Xform& xform)
{
    from.Transform(xform);
    to.Transform(xform);
    return true;
}
