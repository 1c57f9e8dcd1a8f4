/*
 * Implements the double-precision 3-D vector: axis constants, compound operators built on the
 * binary ones, length and unitizing, validity checks, perpendiculars from a vector or a triangle,
 * transformation and rotation, and the free dot and cross products. Rotate builds a rotation about
 * the origin and applies it through Transform. The triangle normal is a cross product made unit
 * length by Unitize.
 */
#include "ON_3dVector.h"

#include "ON_3dPoint.h"
#include "ON_3fVector.h"
#include "ON_Defines.h"
#include "ON_Xform.h"

#include <cmath>

const ON_3dVector ON_3dVector::ZeroVector(0.0, 0.0, 0.0);
const ON_3dVector ON_3dVector::XAxis(1.0, 0.0, 0.0);
const ON_3dVector ON_3dVector::YAxis(0.0, 1.0, 0.0);
const ON_3dVector ON_3dVector::ZAxis(0.0, 0.0, 1.0);

ON_3dVector::ON_3dVector(const ON_3dPoint& p) : x(p.x), y(p.y), z(p.z) {}

ON_3dVector::ON_3dVector(const ON_3fVector& v) : x(v.x), y(v.y), z(v.z) {}

ON_3dVector& ON_3dVector::operator+=(const ON_3dVector& v)
{
    return *this = *this + v;
}

ON_3dVector& ON_3dVector::operator-=(const ON_3dVector& v)
{
    return *this = *this - v;
}

ON_3dVector& ON_3dVector::operator*=(double s)
{
    return *this = *this * s;
}

double ON_3dVector::Length() const
{
    // The three-argument std::hypot avoids the overflow of squaring large components first, so
    // components of 1e200 still give a finite length.
    return std::hypot(x, y, z);
}

bool ON_3dVector::Unitize()
{
    const double length = Length();
    // The negated comparison also rejects a NaN length. An infinite length would turn the
    // components into zero or NaN, so it is refused too and the vector is left as it was.
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    *this = *this / length;
    return true;
}

bool ON_3dVector::IsUnitVector() const
{
    return IsValid() && std::fabs(Length() - 1.0) <= ON_SQRT_EPSILON;
}

bool ON_3dVector::IsValid() const
{
    return ON_IsValid(x) && ON_IsValid(y) && ON_IsValid(z);
}

bool ON_3dVector::PerpendicularTo(const ON_3dVector& v)
{
    // Built from the largest component so the result is well conditioned;
    // the axes map cyclically: +z gives +x, +x gives +y, +y gives +z.
    const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    if (az >= ax && az >= ay)
        Set(v.z, 0.0, -v.x);
    else if (ax >= ay)
        Set(-v.y, v.x, 0.0);
    else
        Set(0.0, -v.z, v.y);
    return !IsZero();
}

bool ON_3dVector::PerpendicularTo(const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3)
{
    // Cleared first so that every false return leaves the zero vector.
    Zero();
    const ON_3dVector a = p2 - p1, b = p3 - p2, c = p1 - p3;
    // The cross product of the two shortest edges is the most accurate.
    ON_3dVector n;
    const double la = a.LengthSquared(), lb = b.LengthSquared(), lc = c.LengthSquared();
    // Any two edges taken in cycle order give the same normal direction. For example, when a is
    // the longest edge, b × c is used, since c = -(a + b) makes b × c equal to a × b; each branch
    // uses the pair that leaves out the longest edge.
    if (la >= lb && la >= lc)
        n = ON_CrossProduct(b, c);
    else if (lb >= la && lb >= lc)
        n = ON_CrossProduct(c, a);
    else
        n = ON_CrossProduct(a, b);
    if (!n.Unitize())
        return false;
    *this = n;
    return true;
}

void ON_3dVector::Transform(const ON_Xform& xform)
{
    *this = xform * *this;
}

void ON_3dVector::Rotate(double angle, const ON_3dVector& axis)
{
    ON_Xform rotation;
    rotation.Rotation(angle, axis, ON_3dPoint::Origin);
    Transform(rotation);
}

double ON_DotProduct(const ON_3dVector& a, const ON_3dVector& b)
{
    return a * b;
}

ON_3dVector ON_CrossProduct(const ON_3dVector& a, const ON_3dVector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
