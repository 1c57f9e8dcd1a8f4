// A circle: centre, normal of its plane and radius, in world coordinates.
#pragma once

#include "AcDbEntity.h"
#include "AcGePoint3d.h"

// A default circle has its centre at the origin, its normal along Z and radius 0.
class AcDbCircle : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbCircle)
    ARX_DECLARE_CLONE(AcDbCircle)

  public:
    AcDbCircle() = default;
    // Values are stored as given: the normal is not normalised and the radius is not checked.
    AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
        : m_center(center), m_normal(normal), m_radius(radius)
    {
    }

    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    double radius() const { return m_radius; }

  private:
    // The copy constructor is private, so outside code cannot copy a circle directly.
    AcDbCircle(const AcDbCircle&) = default;

    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_radius = 0.0;
};
