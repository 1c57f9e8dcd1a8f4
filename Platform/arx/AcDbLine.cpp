/*
 * Implements a line whose parameter is the distance from the start point, so the end parameter is
 * the length and the distance at a parameter equals the parameter.
 */
#include "AcDbLine.h"

ARX_DEFINE_MEMBERS(AcDbLine, AcDbCurve, L"LINE")

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const
{
    param = (m_end - m_start).length();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    if (Acad::ErrorStatus es = checkParam(param); es != Acad::eOk)
        return es;
    const AcGeVector3d d = m_end - m_start;
    const double length = d.length();
    // A zero-length line maps every accepted parameter to the start point, avoiding division by
    // zero; with length 10, parameter 4 lands 0.4 of the way along.
    point = length > 0.0 ? m_start + d * (param / length) : m_start;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const
{
    if (Acad::ErrorStatus es = checkParam(param); es != Acad::eOk)
        return es;
    dist = param;
    return Acad::eOk;
}
