/*
 * Builds the two kinds of edge curve through factory functions, checks their numbers and evaluates
 * points on them. The ellipse factory derives the minor axis once, as the unit normal crossed with
 * the major axis and scaled by ratio; point() sums centre, major cos t and minor sin t, and
 * valid() reads a minor axis left at zero as degenerate.
 */
#include "AcisCurve.h"

#include <cmath>

AcisCurve AcisCurve::straight(const AcGePoint3d& root, const AcGeVector3d& direction)
{
    AcisCurve c;
    c.m_kind = Kind::Straight;
    c.m_origin = root;
    c.m_direction = direction;
    return c;
}

AcisCurve AcisCurve::ellipse(const AcGePoint3d& centre, const AcGeVector3d& normal, const AcGeVector3d& major,
                             double ratio)
{
    AcisCurve c;
    c.m_kind = Kind::Ellipse;
    c.m_origin = centre;
    c.m_direction = major;
    c.m_normal = normal;
    c.m_ratio = ratio;
    const double n = normal.length();
    // A zero or non-finite normal skips this, so m_minor stays zero and valid() returns false.
    if (n > 0.0 && std::isfinite(n))
        c.m_minor = (normal * (1.0 / n)).crossProduct(major) * ratio;
    return c;
}

bool AcisCurve::valid() const
{
    const double values[] = {m_origin.x,    m_origin.y, m_origin.z, m_direction.x, m_direction.y,
                             m_direction.z, m_minor.x,  m_minor.y,  m_minor.z,     m_ratio};
    for (double value : values)
        if (!std::isfinite(value) || std::abs(value) > 1e150)
            return false;
    if (m_direction.isZeroLength())
        return false;
    return m_kind == Kind::Straight || (!m_minor.isZeroLength() && m_ratio > 0.0);
}

AcGePoint3d AcisCurve::point(double t) const
{
    if (m_kind == Kind::Straight)
        return m_origin + m_direction * t;
    return m_origin + m_direction * std::cos(t) + m_minor * std::sin(t);
}
