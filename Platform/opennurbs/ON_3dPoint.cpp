/*
 * Arithmetic and conversions for 3-D points. Transform uses the transform's point product. Rotate
 * builds a rotation matrix and applies it through Transform.
 */
#include "ON_3dPoint.h"

#include "ON_3dVector.h"
#include "ON_3fPoint.h"
#include "ON_4dPoint.h"
#include "ON_Defines.h"
#include "ON_Xform.h"

const ON_3dPoint ON_3dPoint::Origin(0.0, 0.0, 0.0);
// Also the result of converting a homogeneous point whose w is zero.
const ON_3dPoint ON_3dPoint::UnsetPoint(ON_UNSET_VALUE, ON_UNSET_VALUE, ON_UNSET_VALUE);

ON_3dPoint::ON_3dPoint(const ON_3fPoint& p) : x(p.x), y(p.y), z(p.z) {}

ON_3dPoint::ON_3dPoint(const ON_3dVector& v) : x(v.x), y(v.y), z(v.z) {}

ON_3dPoint::ON_3dPoint(const ON_4dPoint& p)
{
    // With w zero the point has no Euclidean position, and the division below would fail.
    if (p.w == 0.0) {
        *this = UnsetPoint;
        return;
    }
    // One reciprocal then three multiplies; for example (2,4,6,2) gives (1,2,3).
    const double s = 1.0 / p.w;
    Set(p.x * s, p.y * s, p.z * s);
}

ON_3dPoint& ON_3dPoint::operator+=(const ON_3dVector& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

ON_3dPoint& ON_3dPoint::operator-=(const ON_3dVector& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

ON_3dPoint& ON_3dPoint::operator*=(double s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

ON_3dPoint& ON_3dPoint::operator/=(double s)
{
    // Computes 1/s once and reuses operator*=, so dividing by 4 multiplies each coordinate by
    // 0.25.
    return *this *= 1.0 / s;
}

ON_3dPoint ON_3dPoint::operator+(const ON_3dVector& v) const
{
    return {x + v.x, y + v.y, z + v.z};
}

ON_3dPoint ON_3dPoint::operator-(const ON_3dVector& v) const
{
    return {x - v.x, y - v.y, z - v.z};
}

ON_3dVector ON_3dPoint::operator-(const ON_3dPoint& p) const
{
    return {x - p.x, y - p.y, z - p.z};
}

double ON_3dPoint::DistanceTo(const ON_3dPoint& p) const
{
    // Length of the difference vector, so swapping the two points gives the same result.
    return (p - *this).Length();
}

bool ON_3dPoint::IsValid() const
{
    return ON_IsValid(x) && ON_IsValid(y) && ON_IsValid(z);
}

void ON_3dPoint::Transform(const ON_Xform& xform)
{
    *this = xform * *this;
}

void ON_3dPoint::Rotate(double angle, const ON_3dVector& axis, const ON_3dPoint& center)
{
    ON_Xform rotation;
    // The matrix turns about the axis through center rather than through the origin, and Transform
    // then applies it.
    rotation.Rotation(angle, axis, center);
    Transform(rotation);
}
