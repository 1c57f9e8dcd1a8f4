/*
 * An arc's parameters are angles about its centre in the plane of its normal, so the distance
 * along it is the radius times the angle swept.
 */
#include "AcDbArc.h"

#include <cmath>
#include <numbers>

ARX_DEFINE_MEMBERS(AcDbArc, AcDbCurve, L"ARC")

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const
{
    param = m_startAngle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const
{
    const double turn = 2.0 * std::numbers::pi;
    // The sweep is folded into [0, 2 pi): a start of 350 degrees and an end of 10 degrees give an
    // end parameter of 370 degrees.
    param = m_startAngle + std::fmod(std::fmod(m_endAngle - m_startAngle, turn) + turn, turn);
    return Acad::eOk;
}

AcGePoint3d AcDbArc::pointAt(double param) const
{
    return pointOnCircle(m_center, m_normal, m_radius, param);
}

double AcDbArc::distAt(double param) const
{
    return m_radius * (param - m_startAngle);
}

Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& matrix)
{
    // The moved ends, measured in the moved plane's axes.
    if (Acad::ErrorStatus es = checkConformal(matrix); es != Acad::eOk)
        return es;
    // The ends are found before the centre and normal change, while pointOnCircle can still use
    // the old frame; a failed conformality check has already returned and left the arc untouched.
    const AcGePoint3d start = matrix * pointOnCircle(m_center, m_normal, m_radius, m_startAngle);
    const AcGePoint3d end = matrix * pointOnCircle(m_center, m_normal, m_radius, m_endAngle);
    m_center = matrix * m_center;
    m_normal = movedNormal(matrix, m_normal);
    m_radius *= matrix.scale();
    AcGeVector3d x, y;
    planeAxes(m_normal, x, y);
    const auto angle = [&](const AcGePoint3d& p) {
        const AcGeVector3d v = p - m_center;
        return std::atan2(v.dotProduct(y), v.dotProduct(x));
    };
    m_startAngle = angle(start);
    m_endAngle = angle(end);
    return Acad::eOk;
}
