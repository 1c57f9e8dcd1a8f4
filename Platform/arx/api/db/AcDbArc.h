// A circular arc, running counter-clockwise about its normal from the start
// angle to the end angle (radians, measured in the plane's own axes).
#pragma once

#include "AcDbCurve.h"
#include "AcGePoint3d.h"

class AcDbArc : public AcDbCurve
{
    ARX_DECLARE_MEMBERS(AcDbArc)
    ARX_DECLARE_CLONE(AcDbArc)
    ARX_PLAIN_DATA(AcDbArc)

  public:
    AcDbArc() = default;
    AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
            double endAngle)
        : m_center(center), m_normal(normal), m_radius(radius), m_startAngle(startAngle), m_endAngle(endAngle)
    {
    }

    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    double radius() const { return m_radius; }
    double startAngle() const { return m_startAngle; }
    double endAngle() const { return m_endAngle; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& center) { return setMember(m_center, center); }
    // As for circles: no negative radius, no zero normal.
    Acad::ErrorStatus setRadius(double radius) { return setRadiusMember(m_radius, radius); }
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal) { return setUnitVector(m_normal, normal); }
    // Angles are kept as given, not reduced to one turn.
    Acad::ErrorStatus setStartAngle(double angle) { return setMember(m_startAngle, angle); }
    Acad::ErrorStatus setEndAngle(double angle) { return setMember(m_endAngle, angle); }

    // The parameter is the angle: the start angle, then up to the end angle
    // taken above the start.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;

  protected:
    AcGePoint3d pointAt(double param) const override;
    double distAt(double param) const override;

  private:
    AcDbArc(const AcDbArc&) = default;

    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
};
