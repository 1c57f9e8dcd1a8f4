/*
 * Implements interval queries that hold for either orientation by working through Min and Max.
 */
#include "ON_Interval.h"

#include "ON_Defines.h"

#include <algorithm>

// Default-constructed, so both ends are unset and IsValid fails.
const ON_Interval ON_Interval::EmptyInterval;

double ON_Interval::Min() const
{
    return std::min(m_t[0], m_t[1]);
}

double ON_Interval::Max() const
{
    return std::max(m_t[0], m_t[1]);
}

bool ON_Interval::IsValid() const
{
    return ON_IsValid(m_t[0]) && ON_IsValid(m_t[1]);
}

double ON_Interval::ParameterAt(double x) const
{
    // For [2, 6], x = 0.25 gives 3.
    return (1.0 - x) * m_t[0] + x * m_t[1];
}

bool ON_Interval::Includes(double t) const
{
    return IsValid() && ON_IsValid(t) && Min() <= t && t <= Max();
}

void ON_Interval::Reverse()
{
    // Mirrors about zero and keeps the orientation: [2, 6] becomes [-6, -2], whereas Swap gives
    // [6, 2].
    Set(-m_t[1], -m_t[0]);
}

void ON_Interval::Swap()
{
    std::swap(m_t[0], m_t[1]);
}
