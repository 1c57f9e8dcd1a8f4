/*
 * Evaluates points in the plane spanned by the reference direction and normal × reference. With
 * the default axes, angle 0 gives centre + radius·x and pi/2 gives centre + radius·y.
 */
#include "AcGeCircArc3d.h"

#include <cmath>

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal,
                             const AcGeVector3d& refVec, double radius, double startAngle, double endAngle)
    : m_center(center), m_normal(normal), m_refVec(refVec), m_radius(radius), m_startAngle(startAngle),
      m_endAngle(endAngle)
{
}

AcGePoint3d AcGeCircArc3d::evalPoint(double angle) const
{
    const AcGeVector3d y = m_normal.crossProduct(m_refVec);
    return m_center + m_refVec * (m_radius * std::cos(angle)) + y * (m_radius * std::sin(angle));
}
