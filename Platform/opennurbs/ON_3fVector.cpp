/*
 * Computes length, unit length and transformation of single-precision vectors in double precision,
 * narrowing results back to float.
 */
#include "ON_3fVector.h"

#include "ON_3dVector.h"
#include "ON_Xform.h"

#include <cmath>

ON_3fVector::ON_3fVector(const ON_3dVector& v) : x(float(v.x)), y(float(v.y)), z(float(v.z)) {}

double ON_3fVector::Length() const
{
    return std::hypot(double(x), double(y), double(z));
}

bool ON_3fVector::Unitize()
{
    ON_3dVector v(*this);
    // *this changes only when the double unitize succeeds.
    if (!v.Unitize())
        return false;
    *this = v;
    return true;
}

void ON_3fVector::Transform(const ON_Xform& xform)
{
    *this = xform * ON_3dVector(*this);
}
