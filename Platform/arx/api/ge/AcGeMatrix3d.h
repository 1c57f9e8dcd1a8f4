// A 4 x 4 transformation matrix acting on column vectors: entry[row][column],
// the translation in the last column.
#pragma once

#include "AcGePoint3d.h"

class AcGeMatrix3d
{
  public:
    // The identity.
    AcGeMatrix3d();

    AcGeMatrix3d& setToIdentity();
    AcGeMatrix3d& setToTranslation(const AcGeVector3d& vector);
    // A turn by the angle (radians) about the axis through the centre,
    // counter-clockwise seen from the tip of the axis.
    AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                                const AcGePoint3d& center = AcGePoint3d::kOrigin);
    // Takes the world axes to the given ones and the world origin to the origin.
    AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                 const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);

    // The product: this matrix applied after the other one.
    AcGeMatrix3d operator*(const AcGeMatrix3d& other) const;

    // True for a rotation or reflection, possibly with one scale factor for
    // every direction, followed by a translation: no shear, no non-uniform
    // scale, no projection, no collapse to a plane.
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // For such a matrix: its scale factor, and whether it mirrors (turns
    // counter-clockwise into clockwise).
    double scale() const;
    bool isMirroring() const;

    double entry[4][4];
};

// The point transformed by the matrix.
AcGePoint3d operator*(const AcGeMatrix3d& matrix, const AcGePoint3d& point);
// The vector transformed by the matrix (the translation does not apply).
AcGeVector3d operator*(const AcGeMatrix3d& matrix, const AcGeVector3d& vector);
