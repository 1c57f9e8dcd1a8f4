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

    // The product: this matrix applied after the other one.
    AcGeMatrix3d operator*(const AcGeMatrix3d& other) const;

    // True for a rotation or reflection, possibly with one scale factor for
    // every direction, followed by a translation: no shear, no non-uniform
    // scale, no projection, no collapse to a plane.
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;

    double entry[4][4];
};

// The point transformed by the matrix.
AcGePoint3d operator*(const AcGeMatrix3d& matrix, const AcGePoint3d& point);
