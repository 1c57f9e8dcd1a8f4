// A circle: centre, normal of its plane and radius, in world coordinates.
#pragma once

#include "AcDbCurve.h"
#include "AcGePoint3d.h"

class AcDbCircle : public AcDbCurve
{
    ARX_DECLARE_MEMBERS(AcDbCircle)
    ARX_DECLARE_CLONE(AcDbCircle)
    ARX_PLAIN_DATA(AcDbCircle)

  public:
    AcDbCircle() = default;
    AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
        : m_center(center), m_normal(normal), m_radius(radius)
    {
    }

    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    double radius() const { return m_radius; }
    Acad::ErrorStatus setCenter(const AcGePoint3d& center) { return setMember(m_center, center); }
    // Negative or non-finite radii are refused (eInvalidInput).
    Acad::ErrorStatus setRadius(double radius) { return setRadiusMember(m_radius, radius); }
    // Kept at unit length; a zero vector is refused (eInvalidInput).
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal) { return setUnitVector(m_normal, normal); }

    // The parameter is the angle, 0 to 2 pi, from the plane's x axis.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;
    Adesk::Boolean isClosed() const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;

  protected:
    AcGePoint3d pointAt(double param) const override;
    double distAt(double param) const override;

  private:
    AcDbCircle(const AcDbCircle&) = default;

    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_radius = 0.0;
};
