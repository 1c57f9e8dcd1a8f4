/*
 * Implements a circle as a closed curve whose parameter is the angle, from 0 to 2π; point and
 * distance queries run only after checkParam accepts the parameter.
 */
#include "AcDbCircle.h"

#include <numbers>

ARX_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, L"CIRCLE")

Adesk::Boolean AcDbCircle::isClosed() const
{
    return Adesk::kTrue;
}

Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const
{
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const
{
    param = 2.0 * std::numbers::pi;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const
{
    // An out-of-range parameter returns the checkParam status and leaves point unchanged.
    if (Acad::ErrorStatus es = checkParam(param); es != Acad::eOk)
        return es;
    point = pointOnCircle(m_center, m_normal, m_radius, param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const
{
    if (Acad::ErrorStatus es = checkParam(param); es != Acad::eOk)
        return es;
    // The distance is arc length, so radius 2 at parameter π gives 2π.
    dist = m_radius * param;
    return Acad::eOk;
}
