#pragma once

#include <cmath>

// Numeric constants shared by the whole toolkit.
constexpr double ON_PI = 3.141592653589793238462643;
constexpr double ON_ZERO_TOLERANCE = 1.0e-12;
constexpr double ON_SQRT_EPSILON = 1.490116119385000000e-8;
constexpr double ON_EPSILON = 2.2204460492503131e-16;
// Marks a double that has not been set; never a coordinate of real geometry.
constexpr double ON_UNSET_VALUE = -1.23432101234321e+308;
constexpr float ON_UNSET_FLOAT = -1.234321e+38f;

// True for a finite value that is not the unset marker.
inline bool ON_IsValid(double x)
{
    return std::isfinite(x) && x != ON_UNSET_VALUE;
}

inline bool ON_IsValidFloat(float x)
{
    return std::isfinite(x) && x != ON_UNSET_FLOAT;
}
