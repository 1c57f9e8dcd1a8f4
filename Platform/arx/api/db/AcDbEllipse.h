// An ellipse or elliptical arc: centre, unit normal, major axis (a vector
// of half the major diameter) and the ratio of the minor to the major
// radius. Its parameter t gives the point centre + major cos t + minor sin t,
// with the minor axis = normal x major axis scaled by the ratio; the arc runs
// from the start parameter up to the end parameter taken above it. Angles
// are measured from the major axis towards the minor axis.
#pragma once

#include <numbers>

#include "AcDbCurve.h"
#include "AcGePoint3d.h"

class AcDbEllipse : public AcDbCurve
{
    ARX_DECLARE_MEMBERS(AcDbEllipse)
    ARX_DECLARE_CLONE(AcDbEllipse)
    ARX_PLAIN_DATA(AcDbEllipse)

  public:
    AcDbEllipse() = default;
    // Angles in radians; the defaults give the whole ellipse.
    AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                double radiusRatio, double startAngle = 0.0, double endAngle = 2.0 * std::numbers::pi);

    // eInvalidInput (nothing changes) for a major axis of no length or not
    // at right angles to the normal, or a ratio outside (0, 1].
    Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                          const AcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                          double endAngle = 2.0 * std::numbers::pi);

    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    AcGeVector3d majorAxis() const { return m_major; }
    AcGeVector3d minorAxis() const;
    double radiusRatio() const { return m_ratio; }
    double startAngle() const { return angleAtParam(m_startParam); }
    double endAngle() const { return angleAtParam(m_endParam); }
    double startParam() const { return m_startParam; }
    double endParam() const { return m_endParam; }

    // The parameter of the point at an angle: atan2(a sin angle, b cos angle)
    // with a and b the major and minor radius, in the same turn as the angle
    // (so a full turn of angle gives a full turn of parameter).
    double paramAtAngle(double angle) const;
    double angleAtParam(double param) const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

    // Closed when the arc spans a full turn.
    Adesk::Boolean isClosed() const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;

  protected:
    AcGePoint3d pointAt(double param) const override;
    double distAt(double param) const override;

  private:
    AcDbEllipse(const AcDbEllipse&) = default;

    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_major = AcGeVector3d::kXAxis;
    double m_ratio = 1.0;
    double m_startParam = 0.0;
    double m_endParam = 2.0 * std::numbers::pi;
};
