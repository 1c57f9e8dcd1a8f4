/*
 * Widens single-precision points to double for distance and transformation, and narrows
 * transformed coordinates back to the nearest float.
 */
#include "ON_3fPoint.h"

#include "ON_3dPoint.h"
#include "ON_Defines.h"
#include "ON_Xform.h"

#include <cmath>

double ON_3fPoint::DistanceTo(const ON_3fPoint& p) const
{
    return std::hypot(double(p.x) - x, double(p.y) - y, double(p.z) - z);
}

bool ON_3fPoint::IsValid() const
{
    return ON_IsValidFloat(x) && ON_IsValidFloat(y) && ON_IsValidFloat(z);
}

void ON_3fPoint::Transform(const ON_Xform& xform)
{
    *this = ON_3fPoint(xform * ON_3dPoint(*this));
}
