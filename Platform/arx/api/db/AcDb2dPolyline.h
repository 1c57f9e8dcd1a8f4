// A 2D polyline: segments through its vertex records, straight or arcs by
// their bulges, whose positions lie in the object coordinate system of its
// normal, at its elevation (see ArxVertexPolyline).
#pragma once

#include "ArxVertexPolyline.h"

class AcDb2dVertex;

class AcDb2dPolyline : public ArxVertexPolyline
{
    ARX_DECLARE_MEMBERS(AcDb2dPolyline)

  public:
    AcDb2dPolyline() = default;

    // Takes a new vertex record (see PolylineRecords::append).
    Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);

    double elevation() const { return m_elevation; }
    Acad::ErrorStatus setElevation(double elevation) { return setMember(m_elevation, elevation); }
    AcGeVector3d normal() const { return m_normal; }
    // eInvalidInput for a vector of no length; a normal is kept at unit length.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  protected:
    // x and y of the position at the elevation, in world coordinates.
    AcGePoint3d placed(const AcGePoint3d& position) const override;
    double bulgeOf(const AcDbVertex& vertex) const override;

  private:
    double m_elevation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
