/*
 * Parameterises a circle by angle from 0 to 2 pi, and moves it only by conformal matrices, scaling
 * the radius by the matrix's scale.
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

AcGePoint3d AcDbCircle::pointAt(double param) const
{
    return pointOnCircle(m_center, m_normal, m_radius, param);
}

double AcDbCircle::distAt(double param) const
{
    // Arc length is radius times angle: radius 2 at param pi gives 2 pi, half the circumference.
    return m_radius * param;
}

Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& matrix)
{
    if (Acad::ErrorStatus es = checkConformal(matrix); es != Acad::eOk)
        return es;
    m_center = matrix * m_center;
    m_normal = movedNormal(matrix, m_normal);
    m_radius *= matrix.scale();
    return Acad::eOk;
}
