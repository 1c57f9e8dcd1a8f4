/*
 * Implements vector length, cross product, tolerant equality, normalisation and angles. The angles
 * use atan2 of the cross-product length and the dot product, which stays accurate near 0 and pi.
 */
#include "AcGeVector3d.h"

#include <cmath>
#include <numbers>

// kIdentity is the zero vector, the identity of addition.
const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

double AcGeVector3d::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

AcGeVector3d AcGeVector3d::crossProduct(const AcGeVector3d& v) const
{
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return (*this - v).length() <= tol.equalVector();
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol)
{
    const double l = length();
    // A vector no longer than the tolerance (1e-12 by default) is left unchanged, which avoids
    // dividing by zero.
    if (l > tol.equalVector())
        *this = *this * (1.0 / l);
    return *this;
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const
{
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& ref) const
{
    const double angle = angleTo(v);
    // When the cross product points against ref, the angle is measured the other way round. From x
    // to −y about z, the cross product is −z, so pi/2 becomes 3pi/2. A zero angle stays 0, keeping
    // the result below 2 pi.
    if (ref.dotProduct(crossProduct(v)) >= 0.0 || angle == 0.0)
        return angle;
    return 2.0 * std::numbers::pi - angle;
}
