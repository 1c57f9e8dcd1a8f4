/*
 * Gives every curve its parameter checks. Start and end points, and point and distance queries, go
 * through checkParam against the subclass's start and end parameters before calling its pointAt or
 * distAt. planeAxes and pointOnCircle place angles in the plane of a normal.
 */
#include "AcDbCurve.h"

#include <algorithm>
#include <cmath>

ARX_DEFINE_MEMBERS(AcDbCurve, AcDbEntity, L"")

Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    if (Acad::ErrorStatus es = getStartParam(param); es != Acad::eOk)
        return es;
    return getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    if (Acad::ErrorStatus es = getEndParam(param); es != Acad::eOk)
        return es;
    return getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double param, AcGePoint3d& point) const
{
    if (Acad::ErrorStatus es = checkParam(param); es != Acad::eOk)
        return es;
    point = pointAt(param);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::getDistAtParam(double param, double& dist) const
{
    if (Acad::ErrorStatus es = checkParam(param); es != Acad::eOk)
        return es;
    dist = distAt(param);
    return Acad::eOk;
}

void AcDbCurve::planeAxes(const AcGeVector3d& normal, AcGeVector3d& x, AcGeVector3d& y)
{
    const double limit = 1.0 / 64.0;
    // A normal within 1/64 of the z axis in both x and y takes the y axis as helper, any other the
    // z axis. For normal (0,0,1), x = Y × Z = (1,0,0) and y = (0,1,0).
    const AcGeVector3d& helper = std::abs(normal.x) < limit && std::abs(normal.y) < limit
                                     ? AcGeVector3d::kYAxis
                                     : AcGeVector3d::kZAxis;
    x = helper.crossProduct(normal);
    x = x * (1.0 / x.length());
    y = normal.crossProduct(x);
    y = y * (1.0 / y.length());
}

AcGePoint3d AcDbCurve::pointOnCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                                     double angle)
{
    AcGeVector3d x;
    AcGeVector3d y;
    planeAxes(normal, x, y);
    return center + x * (radius * std::cos(angle)) + y * (radius * std::sin(angle));
}

Acad::ErrorStatus AcDbCurve::checkParam(double param) const
{
    double start = 0.0;
    double end = 0.0;
    getStartParam(start);
    getEndParam(end);
    // The tolerance grows with the range: from 0 to 2 pi it allows about 6.3e-10 beyond either
    // end.
    const double tolerance = 1e-10 * std::max(1.0, std::abs(end - start));
    // Written as a negation so that a NaN parameter fails too.
    if (!(param >= start - tolerance && param <= end + tolerance))
        return Acad::eInvalidInput;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCurve::setRadiusMember(double& member, double radius)
{
    // Zero is accepted; NaN fails the comparison and infinity fails isfinite.
    if (!(radius >= 0.0 && std::isfinite(radius)))
        return Acad::eInvalidInput;
    return setMember(member, radius);
}
