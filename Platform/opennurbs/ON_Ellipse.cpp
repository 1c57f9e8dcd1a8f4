/*
 * Evaluates, transforms and converts an ellipse held as a plane and two radii. ClosestPointTo
 * projects the point into plane coordinates and folds it into the first quadrant, with the longer
 * radius on the first axis. It solves there with FirstQuadrantClosest, then restores the signs and
 * the axis order and turns the result into an angle. GetNurbForm writes the ellipse as a weighted
 * quadratic over four quarter spans.
 */
#include "ON_Ellipse.h"

#include "ON_Circle.h"
#include "ON_Defines.h"
#include "ON_NurbsCurve.h"
#include "ON_Xform.h"

#include <cmath>
#include <utility>

namespace {

// Closest point on x^2/a^2 + y^2/b^2 = 1 to (y0, y1) for a >= b > 0 and
// y0, y1 >= 0, by bisection on the Lagrange multiplier (the function is
// monotone there, so the root is unique and bisection always ends).
std::pair<double, double> FirstQuadrantClosest(double a, double b, double y0, double y1)
{
    // With y1 > 0 the answer comes from the multiplier s; points with y1 == 0, on the major axis,
    // are handled further down.
    if (y1 > 0.0) {
        // For a point on the minor axis, the closest point is the top of the ellipse, (0, b).
        if (y0 <= 0.0)
            return {0.0, b};
        const double z0 = y0 / a, z1 = y1 / b;
        const double g = z0 * z0 + z1 * z1 - 1.0;
        // A point already on the ellipse is its own closest point.
        if (g == 0.0)
            return {y0, y1};
        const double r0 = (a / b) * (a / b);
        const auto G = [&](double s) {
            const double p = r0 * z0 / (s + r0), q = z1 / (s + 1.0);
            return p * p + q * q - 1.0;
        };
        double lo = z1 - 1.0;
        double hi = g < 0.0 ? 0.0 : std::hypot(r0 * z0, z1) - 1.0;
        double s = lo;
        // At most 200 halvings. The loop stops early once the midpoint equals one of the ends,
        // which happens when the interval can no longer shrink in double precision.
        for (int i = 0; i < 200; ++i) {
            s = 0.5 * (lo + hi);
            if (s == lo || s == hi)
                break;
            const double value = G(s);
            if (value == 0.0)
                break;
            (value > 0.0 ? lo : hi) = s;
        }
        return {r0 * y0 / (s + r0), y1 / (s + 1.0)};
    }
    const double numer = a * y0, denom = a * a - b * b;
    // Example a=2, b=1, point (1, 0): numer 2 < denom 3, so x=2/3, giving (4/3, sqrt(5)/3). When
    // numer >= denom the point snaps to the vertex (a, 0).
    if (numer < denom) {
        const double x = numer / denom;
        return {a * x, b * std::sqrt(std::fmax(0.0, 1.0 - x * x))};
    }
    return {a, 0.0};
}

} // namespace

ON_Ellipse::ON_Ellipse(const ON_Plane& ellipse_plane, double r0, double r1)
{
    Create(ellipse_plane, r0, r1);
}

ON_Ellipse::ON_Ellipse(const ON_Circle& circle)
{
    Create(circle.plane, circle.radius, circle.radius);
}

bool ON_Ellipse::Create(const ON_Plane& ellipse_plane, double r0, double r1)
{
    plane = ellipse_plane;
    radius[0] = r0;
    radius[1] = r1;
    return IsValid();
}

bool ON_Ellipse::IsValid() const
{
    return ON_IsValid(radius[0]) && ON_IsValid(radius[1]) && radius[0] > 0.0 && radius[1] > 0.0 &&
           plane.IsValid();
}

ON_3dPoint ON_Ellipse::PointAt(double t) const
{
    return plane.PointAt(radius[0] * std::cos(t), radius[1] * std::sin(t));
}

bool ON_Ellipse::ClosestPointTo(const ON_3dPoint& point, double* t) const
{
    if (!IsValid() || !point.IsValid())
        return false;
    double u = 0.0, v = 0.0;
    plane.ClosestPointTo(point, &u, &v);
    // Solve in the first quadrant with the major axis first, then map back.
    const bool swapped = radius[0] < radius[1];
    const double a = swapped ? radius[1] : radius[0];
    const double b = swapped ? radius[0] : radius[1];
    const double p = std::fabs(swapped ? v : u), q = std::fabs(swapped ? u : v);
    auto [x, y] = FirstQuadrantClosest(a, b, p, q);
    if (swapped)
        std::swap(x, y);
    // copysign puts the point back into the quadrant of (u, v), and dividing by the radii gives
    // the cosine and sine of the angle.
    const double cx = std::copysign(x, u) / radius[0];
    const double sy = std::copysign(y, v) / radius[1];
    double angle = std::atan2(sy, cx);
    if (angle < 0.0)
        angle += 2.0 * ON_PI;
    if (t)
        *t = angle >= 2.0 * ON_PI ? 0.0 : angle;
    return true;
}

bool ON_Ellipse::Transform(const ON_Xform& xform)
{
    // Points are taken before plane.Transform because PointAt reads the plane. The new radii are
    // the distances from the new centre to the images of the t=0 and t=pi/2 points.
    const ON_3dPoint center = xform * Center();
    const double r0 = (xform * PointAt(0.0)).DistanceTo(center);
    const double r1 = (xform * PointAt(0.5 * ON_PI)).DistanceTo(center);
    if (!plane.Transform(xform))
        return false;
    radius[0] = r0;
    radius[1] = r1;
    return IsValid();
}

int ON_Ellipse::GetNurbForm(ON_NurbsCurve& nurbs_curve) const
{
    if (!IsValid() || !nurbs_curve.Create(3, true, 3, 9))
        return 0;
    // Corners of the unit square carry weight sqrt(1/2); the rest lie on the curve.
    const double corner = std::sqrt(0.5);
    // Odd rows are square corners that get weight sqrt(1/2); each CV is stored as (w*x, w*y, w*z,
    // w).
    const double unit[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    for (int i = 0; i < 9; ++i) {
        const double w = (i % 2) ? corner : 1.0;
        const ON_3dPoint p = plane.PointAt(radius[0] * unit[i][0], radius[1] * unit[i][1]);
        nurbs_curve.SetCV(i, ON_4dPoint(p.x * w, p.y * w, p.z * w, w));
    }
    for (int i = 0; i < 10; ++i)
        nurbs_curve.SetKnot(i, (i / 2) * 0.5 * ON_PI);
    return 2;
}
