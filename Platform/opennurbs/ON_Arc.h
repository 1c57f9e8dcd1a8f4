#pragma once

#include "ON_Circle.h"
#include "ON_Defines.h"
#include "ON_Interval.h"

#include <cmath>

// A circle restricted to the angle interval m_angle (radians, increasing).
class ON_Arc : public ON_Circle
{
  public:
    ON_Interval m_angle{0.0, 2.0 * ON_PI};

    ON_Arc() = default;
    // Angles [0, sweep].
    ON_Arc(const ON_Plane& arc_plane, double r, double sweep);
    ON_Arc(const ON_Circle& circle, double sweep);
    ON_Arc(const ON_Circle& circle, const ON_Interval& angle);

    bool Create(const ON_Circle& circle, const ON_Interval& angle);

    // A valid circle and 1e-12 < sweep <= 2pi (+1e-12).
    bool IsValid() const;
    // Sweep within 1e-12 of a full turn.
    bool IsCircle() const;
    const ON_Interval& Domain() const { return m_angle; }
    double AngleRadians() const { return m_angle[1] - m_angle[0]; }
    bool SetAngleIntervalRadians(const ON_Interval& angle);
    ON_3dPoint StartPoint() const { return PointAt(m_angle[0]); }
    ON_3dPoint MidPoint() const { return PointAt(m_angle.Mid()); }
    ON_3dPoint EndPoint() const { return PointAt(m_angle[1]); }
    double Length() const { return std::fabs(AngleRadians() * radius); }
};
