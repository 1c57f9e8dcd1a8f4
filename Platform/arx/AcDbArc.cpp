/*
 * Implements an arc as a curve whose parameter is the angle in radians, running from the start
 * angle through the counter-clockwise sweep to the end angle.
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
    // The sweep is folded into [0, 2π) even when the end angle is below the start, so start 3π/2
    // and end π/2 give sweep π and end parameter 5π/2.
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
