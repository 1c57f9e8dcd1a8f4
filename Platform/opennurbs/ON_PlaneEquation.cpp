/*
 * Builds and checks the implicit plane form. With the unit normal n, d = -(n·point); for example,
 * normal (0,0,2) through (0,0,5) gives (0,0,1,-5).
 */
#include "ON_PlaneEquation.h"

#include "ON_3dPoint.h"
#include "ON_3dVector.h"
#include "ON_Defines.h"

bool ON_PlaneEquation::Create(const ON_3dPoint& point, const ON_3dVector& normal)
{
    ON_3dVector n(normal);
    if (!n.Unitize()) {
        *this = ON_PlaneEquation();
        return false;
    }
    x = n.x;
    y = n.y;
    z = n.z;
    d = -(n.x * point.x + n.y * point.y + n.z * point.z);
    return true;
}

bool ON_PlaneEquation::IsValid() const
{
    return ON_IsValid(x) && ON_IsValid(y) && ON_IsValid(z) && ON_IsValid(d) &&
           (x != 0.0 || y != 0.0 || z != 0.0);
}
