#pragma once

#include "ON_Plane.h"

class ON_Circle;
class ON_NurbsCurve;

// An ellipse in a plane: PointAt(t) = origin + radius[0]*cos(t)*xaxis +
// radius[1]*sin(t)*yaxis.
class ON_Ellipse
{
  public:
    ON_Plane plane;
    double radius[2] = {1.0, 1.0};

    ON_Ellipse() = default;
    ON_Ellipse(const ON_Plane& ellipse_plane, double r0, double r1);
    explicit ON_Ellipse(const ON_Circle& circle);

    bool Create(const ON_Plane& ellipse_plane, double r0, double r1);

    // Both radii > 0 and a valid plane.
    bool IsValid() const;
    bool IsCircle() const { return IsValid() && radius[0] == radius[1]; }
    const ON_3dPoint& Center() const { return plane.origin; }
    const ON_3dVector& Normal() const { return plane.zaxis; }
    double Radius(int i) const { return radius[i ? 1 : 0]; }
    ON_3dPoint PointAt(double t) const;
    // Parameter in [0, 2pi) of the point of the ellipse closest to point
    // (after projecting point onto the plane). False for an invalid ellipse.
    bool ClosestPointTo(const ON_3dPoint& point, double* t) const;
    bool Transform(const ON_Xform& xform);
    // The whole ellipse as a rational quadratic curve: 9 control points,
    // 4 spans, domain [0, 2pi]. Returns 2 (the parameterisation is not the
    // angle of PointAt), 0 for an invalid ellipse.
    int GetNurbForm(ON_NurbsCurve& nurbs_curve) const;
};
