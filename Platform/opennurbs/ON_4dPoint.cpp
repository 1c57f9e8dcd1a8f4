/*
 * Builds homogeneous points from 3-D points with weight 1 and applies transformations to all four
 * coordinates.
 */
#include "ON_4dPoint.h"

#include "ON_3dPoint.h"
#include "ON_Xform.h"

ON_4dPoint::ON_4dPoint(const ON_3dPoint& p) : x(p.x), y(p.y), z(p.z), w(1.0) {}

void ON_4dPoint::Transform(const ON_Xform& xform)
{
    *this = xform * *this;
}
