/*
 * Length and normalisation of 2-D vectors.
 */
#include "ON_2dVector.h"

#include <cmath>

double ON_2dVector::Length() const
{
    return std::hypot(x, y);
}

bool ON_2dVector::Unitize()
{
    const double length = Length();
    // A zero, NaN or infinite length leaves the vector unchanged and returns false.
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    x /= length;
    y /= length;
    return true;
}
