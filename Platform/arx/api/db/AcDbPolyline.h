// A lightweight polyline: 2D vertices with bulges in the plane of its normal
// at its elevation (the object coordinate system of the normal), open or
// closed. A bulge is the tangent of a quarter of the arc's included angle,
// positive for an arc counter-clockwise about the normal; 0 is a straight
// segment. Widths are accepted and not kept. The parameter of vertex i is i.
#pragma once

#include <vector>

#include "AcDbCurve.h"
#include "AcGeCircArc3d.h"
#include "AcGeLineSeg3d.h"
#include "AcGePoint2d.h"

class AcDbPolyline : public AcDbCurve
{
    ARX_DECLARE_MEMBERS(AcDbPolyline)
    ARX_DECLARE_CLONE(AcDbPolyline)

  public:
    enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

    AcDbPolyline() = default;

    unsigned int numVerts() const { return static_cast<unsigned int>(m_vertices.size()); }
    // Inserts a vertex before the index (the count appends); eInvalidIndex
    // beyond the count, eInvalidInput for a coordinate or bulge that is not
    // a finite number.
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);

    // eInvalidIndex for an index beyond the vertices (the output is untouched).
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
    // The vertex in world coordinates.
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);

    // The segment that starts at vertex i: kLine or kArc, kCoincident when
    // it ends where it starts, kPoint for a polyline of one vertex, kEmpty
    // past the last segment (the last vertex of an open polyline).
    SegType segType(unsigned int index) const;
    // The segment in world coordinates; eInvalidInput when it is not of that
    // kind (a coincident segment counts as a line). An arc turning clockwise
    // gets the reversed normal, so it still runs counter-clockwise about its
    // own normal from its start point to its end point.
    Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const;
    Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;

    Adesk::Boolean isClosed() const override { return m_closed; }
    Acad::ErrorStatus setClosed(Adesk::Boolean closed)
    {
        return setMember(m_closed, static_cast<bool>(closed));
    }
    double elevation() const { return m_elevation; }
    Acad::ErrorStatus setElevation(double elevation) { return setMember(m_elevation, elevation); }
    AcGeVector3d normal() const { return m_normal; }
    // eInvalidInput for a vector of no length; a normal is kept at unit length.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;

  protected:
    AcGePoint3d pointAt(double param) const override;
    double distAt(double param) const override;

  private:
    AcDbPolyline(const AcDbPolyline&) = default;

    struct Vertex
    {
        AcGePoint2d point;
        double bulge = 0.0;
    };

    unsigned int segmentCount() const;
    AcGePoint3d toWorld(const AcGePoint2d& p) const;
    // The arc of segment i (which has a bulge) in world coordinates.
    AcGeCircArc3d arcOf(unsigned int index) const;
    double segmentLength(unsigned int index) const;

    std::vector<Vertex> m_vertices;
    bool m_closed = false;
    double m_elevation = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
