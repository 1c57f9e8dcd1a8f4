/*
 * Derives a bulged polyline segment's centre, radius, included angle, points and length from its
 * two ends and bulge. center and radius divide by the bulge, so only pointAt and length handle a
 * straight segment, by using the chord. With bulge 1 the sweep is 4 atan 1 = pi, a half circle:
 * the offset is 0, so the centre is the chord's middle, and the radius is half the chord.
 */
#include "ArxBulge.h"

#include <cmath>

ArxBulge::ArxBulge(const AcGePoint2d& start, const AcGePoint2d& end, double bulge)
    : m_start(start), m_end(end), m_bulge(bulge)
{
}

AcGePoint2d ArxBulge::center() const
{
    // The centre lies off the chord's middle, to the left for a
    // counter-clockwise arc, by the chord times (1 - b^2) / 4b.
    const double dx = m_end.x - m_start.x;
    const double dy = m_end.y - m_start.y;
    const double offset = (1.0 - m_bulge * m_bulge) / (4.0 * m_bulge);
    return AcGePoint2d(m_start.x + dx / 2.0 - dy * offset, m_start.y + dy / 2.0 + dx * offset);
}

double ArxBulge::radius() const
{
    const double chord = std::hypot(m_end.x - m_start.x, m_end.y - m_start.y);
    return chord * (1.0 + m_bulge * m_bulge) / (4.0 * std::abs(m_bulge));
}

double ArxBulge::sweep() const
{
    return 4.0 * std::atan(m_bulge);
}

AcGePoint2d ArxBulge::pointAt(double fraction) const
{
    if (!isArc())
        return AcGePoint2d(m_start.x + (m_end.x - m_start.x) * fraction,
                           m_start.y + (m_end.y - m_start.y) * fraction);
    const AcGePoint2d c = center();
    // The start point's angle around the centre plus the signed share of the sweep, so a negative
    // bulge turns clockwise.
    const double angle = std::atan2(m_start.y - c.y, m_start.x - c.x) + sweep() * fraction;
    const double r = radius();
    return AcGePoint2d(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
}

double ArxBulge::length() const
{
    if (!isArc())
        return std::hypot(m_end.x - m_start.x, m_end.y - m_start.y);
    return radius() * std::abs(sweep());
}
