#pragma once

#include "ON_3dPoint.h"
#include "ON_3dVector.h"
#include "ON_PlaneEquation.h"

class ON_Xform;

// A plane with an orthonormal, right-handed frame (zaxis = xaxis x yaxis).
// The default plane is the world XY plane.
class ON_Plane
{
  public:
    ON_3dPoint origin{0.0, 0.0, 0.0};
    ON_3dVector xaxis{1.0, 0.0, 0.0};
    ON_3dVector yaxis{0.0, 1.0, 0.0};
    ON_3dVector zaxis{0.0, 0.0, 1.0};
    ON_PlaneEquation plane_equation{0.0, 0.0, 1.0, 0.0};

    static const ON_Plane World_xy;

    ON_Plane() = default;
    // x axis from ON_3dVector::PerpendicularTo(normal): for +z it is +x.
    ON_Plane(const ON_3dPoint& origin_pt, const ON_3dVector& normal);
    ON_Plane(const ON_3dPoint& origin_pt, const ON_3dVector& x_dir, const ON_3dVector& y_dir);

    bool CreateFromNormal(const ON_3dPoint& origin_pt, const ON_3dVector& normal);
    // x along x_dir, y the part of y_dir perpendicular to it.
    bool CreateFromFrame(const ON_3dPoint& origin_pt, const ON_3dVector& x_dir, const ON_3dVector& y_dir);
    // Origin P0, z the unit normal of the triangle, x along P1 - P0.
    bool CreateFromPoints(const ON_3dPoint& P0, const ON_3dPoint& P1, const ON_3dPoint& P2);

    bool IsValid() const;
    const ON_3dPoint& Origin() const { return origin; }
    const ON_3dVector& Normal() const { return zaxis; }
    void SetOrigin(const ON_3dPoint& origin_pt);
    ON_3dPoint PointAt(double s, double t) const { return origin + s * xaxis + t * yaxis; }
    // Frame coordinates (s, t) of the projection of point.
    bool ClosestPointTo(const ON_3dPoint& point, double* s, double* t) const;
    double DistanceTo(const ON_3dPoint& point) const;
    bool UpdateEquation();
    bool Transform(const ON_Xform& xform);
};
