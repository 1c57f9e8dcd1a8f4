// A curve entity with a parameter running from its start to its end.
#pragma once

#include "AcDbEntity.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

class AcDbCurve : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbCurve)

  public:
    virtual Adesk::Boolean isClosed() const { return Adesk::kFalse; }
    virtual Acad::ErrorStatus getStartParam(double& param) const = 0;
    virtual Acad::ErrorStatus getEndParam(double& param) const = 0;
    // The point at a parameter between the start and the end parameter;
    // eInvalidInput outside that range (the output is then untouched).
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    // The length of the curve from its start to the parameter; as above.
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const;

    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;

    // The unit axes of the plane with that normal, by the arbitrary axis
    // rule of DXF: angles in the plane are measured from x towards y.
    static void planeAxes(const AcGeVector3d& normal, AcGeVector3d& x, AcGeVector3d& y);

  protected:
    AcDbCurve() = default;
    AcDbCurve(const AcDbCurve&) = default;

    // The radius setter of circles and arcs: a radius that is not negative
    // and finite, else eInvalidInput.
    Acad::ErrorStatus setRadiusMember(double& member, double radius);

    // The point at the angle on the circle of that centre, normal and radius.
    static AcGePoint3d pointOnCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                                     double angle);
    // The point and the distance at a parameter already checked.
    virtual AcGePoint3d pointAt(double param) const = 0;
    virtual double distAt(double param) const = 0;

  private:
    // eOk when the parameter lies in [start, end], with a small tolerance.
    Acad::ErrorStatus checkParam(double param) const;
};
