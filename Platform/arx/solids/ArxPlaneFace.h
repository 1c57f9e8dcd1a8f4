// A plane face, the host's model of a region: a polygon (three corners or
// more, in order around it) or a disc (centre, unit normal, radius).
//
// As text (the form a drawing file gives it):
//   POLYGON x,y,z x,y,z x,y,z ...   the corners
//   DISC x,y,z nx,ny,nz r           centre, normal, radius
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AcGeMatrix3d.h"

class ArxPlaneFace
{
  public:
    static ArxPlaneFace polygon(std::vector<AcGePoint3d> corners);
    static ArxPlaneFace disc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    // The face of a text, or nothing with the reason in error.
    static std::optional<ArxPlaneFace> parse(std::string_view text, std::string& error);

    bool isDisc() const { return m_corners.empty(); }
    const std::vector<AcGePoint3d>& corners() const { return m_corners; }
    AcGePoint3d center() const { return m_center; }
    AcGeVector3d normal() const { return m_normal; }
    double radius() const { return m_radius; }

    // The face moved by a rigid motion with at most a uniform scale.
    ArxPlaneFace transformed(const AcGeMatrix3d& matrix) const;

  private:
    ArxPlaneFace() = default;

    std::vector<AcGePoint3d> m_corners;
    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_radius = 0.0;
};
