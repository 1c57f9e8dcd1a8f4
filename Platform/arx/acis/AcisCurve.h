// A curve of an ACIS edge: a straight line (root + t dir) or an ellipse
// (centre + major cos t + minor sin t, minor = ratio |major| along
// normal x major).
#pragma once

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

class AcisCurve
{
  public:
    enum class Kind { Straight, Ellipse };

    static AcisCurve straight(const AcGePoint3d& root, const AcGeVector3d& direction);
    static AcisCurve ellipse(const AcGePoint3d& centre, const AcGeVector3d& normal, const AcGeVector3d& major,
                             double ratio);

    Kind kind() const { return m_kind; }
    // False for degenerate data (a zero direction or axis, numbers out of range).
    bool valid() const;
    AcGePoint3d point(double t) const;

    const AcGePoint3d& origin() const { return m_origin; }
    const AcGeVector3d& direction() const { return m_direction; }
    const AcGeVector3d& normal() const { return m_normal; }
    double ratio() const { return m_ratio; }

  private:
    AcisCurve() = default;

    Kind m_kind = Kind::Straight;
    AcGePoint3d m_origin;
    AcGeVector3d m_direction; // straight: direction; ellipse: major axis
    AcGeVector3d m_normal;    // ellipse only
    AcGeVector3d m_minor;     // ellipse only
    double m_ratio = 1.0;
};
