#pragma once

#include "ON_Defines.h"

// A parameter interval [m_t[0], m_t[1]]; either end may be the larger one.
// The default interval is unset (both ends ON_UNSET_VALUE).
class ON_Interval
{
  public:
    double m_t[2];

    ON_Interval() : m_t{ON_UNSET_VALUE, ON_UNSET_VALUE} {}
    ON_Interval(double t0, double t1) : m_t{t0, t1} {}

    static const ON_Interval EmptyInterval;

    void Set(double t0, double t1)
    {
        m_t[0] = t0;
        m_t[1] = t1;
    }
    double& operator[](int i) { return m_t[i]; }
    double operator[](int i) const { return m_t[i]; }
    bool operator==(const ON_Interval& i) const { return m_t[0] == i.m_t[0] && m_t[1] == i.m_t[1]; }
    bool operator!=(const ON_Interval& i) const { return !(*this == i); }

    double Min() const;
    double Max() const;
    double Mid() const { return 0.5 * (m_t[0] + m_t[1]); }
    // Signed length m_t[1] - m_t[0].
    double Length() const { return m_t[1] - m_t[0]; }
    bool IsIncreasing() const { return m_t[0] < m_t[1] && IsValid(); }
    bool IsValid() const;
    // Parameter at fraction x of the way from m_t[0] to m_t[1], and back.
    double ParameterAt(double x) const;
    bool Includes(double t) const;
    void Reverse();
    void Swap();
};
