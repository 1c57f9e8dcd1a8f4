/*
 * Point arithmetic for 2-D points: a point plus or minus a vector is a point, and a point minus a
 * point is a vector. Rotate applies the standard 2-D rotation about a centre.
 */
#include "ON_2dPoint.h"

#include "ON_2dVector.h"
#include "ON_Defines.h"

#include <cmath>

ON_2dPoint ON_2dPoint::operator+(const ON_2dVector& v) const
{
    return {x + v.x, y + v.y};
}

ON_2dPoint ON_2dPoint::operator-(const ON_2dVector& v) const
{
    return {x - v.x, y - v.y};
}

ON_2dVector ON_2dPoint::operator-(const ON_2dPoint& p) const
{
    return {x - p.x, y - p.y};
}

double ON_2dPoint::DistanceTo(const ON_2dPoint& p) const
{
    // std::hypot sums the squares without overflowing on large differences.
    return std::hypot(p.x - x, p.y - y);
}

bool ON_2dPoint::IsValid() const
{
    return ON_IsValid(x) && ON_IsValid(y);
}

void ON_2dPoint::Rotate(double angle, const ON_2dPoint& center)
{
    const double s = std::sin(angle), c = std::cos(angle);
    const double dx = x - center.x, dy = y - center.y;
    // Angle pi/2 about the origin gives c = 0 and s = 1, taking (1,0) to (0,1).
    Set(center.x + c * dx - s * dy, center.y + s * dx + c * dy);
}
