/*
 * Builds arcs from a circle and an angle interval, the sweep forms starting at angle 0. Create and
 * SetAngleIntervalRadians keep their input even when it is invalid and only report validity
 * through IsValid.
 */
#include "ON_Arc.h"

#include "ON_Defines.h"

#include <cmath>

ON_Arc::ON_Arc(const ON_Plane& arc_plane, double r, double sweep)
{
    Create(ON_Circle(arc_plane, r), ON_Interval(0.0, sweep));
}

ON_Arc::ON_Arc(const ON_Circle& circle, double sweep)
{
    Create(circle, ON_Interval(0.0, sweep));
}

ON_Arc::ON_Arc(const ON_Circle& circle, const ON_Interval& angle)
{
    Create(circle, angle);
}

bool ON_Arc::Create(const ON_Circle& circle, const ON_Interval& angle)
{
    static_cast<ON_Circle&>(*this) = circle;
    m_angle = angle;
    return IsValid();
}

bool ON_Arc::IsValid() const
{
    const double sweep = AngleRadians();
    return ON_Circle::IsValid() && m_angle.IsValid() && sweep > ON_ZERO_TOLERANCE &&
           sweep <= 2.0 * ON_PI + ON_ZERO_TOLERANCE;
}

bool ON_Arc::IsCircle() const
{
    // Takes the sweep's magnitude, so a decreasing full-turn interval also counts as a circle.
    return std::fabs(std::fabs(AngleRadians()) - 2.0 * ON_PI) <= ON_ZERO_TOLERANCE;
}

bool ON_Arc::SetAngleIntervalRadians(const ON_Interval& angle)
{
    m_angle = angle;
    return IsValid();
}
