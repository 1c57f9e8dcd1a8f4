#pragma once

#include "ON_BoundingBox.h"
#include "ON_Plane.h"

// A circle in a plane: centre = plane origin, PointAt(t) = centre +
// radius*(cos t * xaxis + sin t * yaxis). The default is the unit circle in
// world XY.
class ON_Circle
{
  public:
    ON_Plane plane;
    double radius = 1.0;

    ON_Circle() = default;
    ON_Circle(const ON_Plane& circle_plane, double r);
    // Plane parallel to world XY through center.
    ON_Circle(const ON_3dPoint& center, double r);
    // circle_plane moved so its origin is center.
    ON_Circle(const ON_Plane& circle_plane, const ON_3dPoint& center, double r);

    bool Create(const ON_Plane& circle_plane, double r);
    bool Create(const ON_3dPoint& center, double r);
    bool Create(const ON_Plane& circle_plane, const ON_3dPoint& center, double r);

    // Radius > 0 and a valid plane.
    bool IsValid() const;
    const ON_3dPoint& Center() const { return plane.origin; }
    const ON_3dVector& Normal() const { return plane.zaxis; }
    const ON_Plane& Plane() const { return plane; }
    double Radius() const { return radius; }
    ON_3dPoint PointAt(double t) const;
    ON_3dVector TangentAt(double t) const;
    // Angle parameter in [0, 2pi) of the closest point; false at the centre.
    bool ClosestPointTo(const ON_3dPoint& point, double* t) const;
    ON_BoundingBox BoundingBox() const;
    // Similarity transformations keep it a circle; the radius scales with
    // the transformed x axis.
    bool Transform(const ON_Xform& xform);
};
