#pragma once

#include "ON_Interval.h"

class ON_Curve;

// A new heap curve holding the part of curve over trim_parameters, or null
// when there is no such part. For a closed curve a decreasing interval
// (t0 > t1) means the piece from t0 across the seam to t1; the result is then
// a two-segment ON_PolyCurve over [t0, t1 + period], where the period is the
// length of the curve's domain.
ON_Curve* ON_TrimCurve(const ON_Curve& curve, ON_Interval trim_parameters);
