/*
 * Checks point chains for validity and closure and sums their segment lengths, each working on
 * consecutive points.
 */
#include "ON_Polyline.h"

bool ON_Polyline::IsValid(double tolerance) const
{
    if (Count() < 2)
        return false;
    for (int i = 0; i < Count(); ++i) {
        if (!(*this)[i].IsValid())
            return false;
        // With tolerance 0 only exactly repeated consecutive points fail; the negated greater-than
        // also fails NaN distances.
        if (i > 0 && !((*this)[i].DistanceTo((*this)[i - 1]) > tolerance))
            return false;
    }
    return true;
}

bool ON_Polyline::IsClosed(double tolerance) const
{
    const int n = Count();
    if (n < 4)
        return false;
    const ON_3dPoint& first = (*this)[0];
    const ON_3dPoint& last = (*this)[n - 1];
    // A tolerance of 0 or less requires the end points to be exactly equal.
    if (tolerance > 0.0 ? first.DistanceTo(last) > tolerance : first != last)
        return false;
    // Rules out chains that never leave the end point. Example: A, B, A, A has B away from both
    // ends, while A, A, A, A does not.
    for (int i = 1; i < n - 1; ++i)
        if ((*this)[i].DistanceTo(first) > tolerance && (*this)[i].DistanceTo(last) > tolerance)
            return true;
    return false;
}

double ON_Polyline::Length() const
{
    double length = 0.0;
    for (int i = 1; i < Count(); ++i)
        length += (*this)[i].DistanceTo((*this)[i - 1]);
    return length;
}
