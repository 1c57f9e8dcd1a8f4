// A 3D point.
#pragma once

#include "AcArray.h"
#include "AcGeContext.h"
#include "AcGeVector3d.h"

// Point minus point gives a vector, and point plus vector gives a point; there is no point plus
// point.
class AcGePoint3d
{
  public:
    AcGePoint3d() = default;
    AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

    double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
    // Equality holds within the point tolerance, 1e-10 by default, so it is not transitive. Three
    // points 0.6e-10 apart in a row make the ends unequal.
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const
    {
        return distanceTo(p) <= tol.equalPoint();
    }

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGeVector3d asVector() const { return {x, y, z}; }
    // == is this tolerant test, not an exact comparison.
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }

    static const AcGePoint3d kOrigin;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

using AcGePoint3dArray = AcArray<AcGePoint3d>;
