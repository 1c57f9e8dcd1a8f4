/*
 * Builds, evaluates and transforms a circle stored as a plane and a radius. Every Create overload
 * ends in the plane-and-radius form, which stores the values even when they fail IsValid.
 */
#include "ON_Circle.h"

#include "ON_Defines.h"
#include "ON_Xform.h"

#include <cmath>

ON_Circle::ON_Circle(const ON_Plane& circle_plane, double r)
{
    Create(circle_plane, r);
}

ON_Circle::ON_Circle(const ON_3dPoint& center, double r)
{
    Create(center, r);
}

ON_Circle::ON_Circle(const ON_Plane& circle_plane, const ON_3dPoint& center, double r)
{
    Create(circle_plane, center, r);
}

bool ON_Circle::Create(const ON_Plane& circle_plane, double r)
{
    plane = circle_plane;
    radius = r;
    return IsValid();
}

bool ON_Circle::Create(const ON_3dPoint& center, double r)
{
    ON_Plane p;
    p.SetOrigin(center);
    return Create(p, r);
}

bool ON_Circle::Create(const ON_Plane& circle_plane, const ON_3dPoint& center, double r)
{
    ON_Plane p(circle_plane);
    p.SetOrigin(center);
    return Create(p, r);
}

bool ON_Circle::IsValid() const
{
    return ON_IsValid(radius) && radius > 0.0 && plane.IsValid();
}

ON_3dPoint ON_Circle::PointAt(double t) const
{
    return plane.PointAt(radius * std::cos(t), radius * std::sin(t));
}

ON_3dVector ON_Circle::TangentAt(double t) const
{
    return -std::sin(t) * plane.xaxis + std::cos(t) * plane.yaxis;
}

bool ON_Circle::ClosestPointTo(const ON_3dPoint& point, double* t) const
{
    double s = 0.0, u = 0.0;
    // s and u are the point's coordinates in the circle's plane after projecting it onto that
    // plane.
    plane.ClosestPointTo(point, &s, &u);
    if (s == 0.0 && u == 0.0)
        return false;
    // atan2 returns a value in (-pi, pi], so -pi/2 becomes 3pi/2. Adding 2pi to a tiny negative
    // angle can round to 2pi, which is then mapped to 0.
    double angle = std::atan2(u, s);
    if (angle < 0.0)
        angle += 2.0 * ON_PI;
    if (t)
        *t = angle >= 2.0 * ON_PI ? 0.0 : angle;
    return true;
}

ON_BoundingBox ON_Circle::BoundingBox() const
{
    // Extent along each world axis is radius * |sin| of the angle to the normal.
    ON_BoundingBox box;
    for (int i = 0; i < 3; ++i) {
        const double n = plane.zaxis[i];
        // With the normal along world Z, n is 1 for Z, so the Z extent is 0 while X and Y get the
        // full radius.
        const double extent = std::fabs(radius) * std::sqrt(std::fmax(0.0, 1.0 - n * n));
        box.m_min[i] = Center()[i] - extent;
        box.m_max[i] = Center()[i] + extent;
    }
    return box;
}

bool ON_Circle::Transform(const ON_Xform& xform)
{
    const ON_3dPoint center = xform * Center();
    // Measured before the plane changes, from the images of the centre and of the point at t=0.
    const double scaled = (xform * PointAt(0.0)).DistanceTo(center);
    if (!plane.Transform(xform))
        return false;
    radius = scaled;
    return IsValid();
}
