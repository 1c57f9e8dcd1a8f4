// What 2D and 3D polylines share in this host: segments through their
// vertex records, open or closed, straight or (in 2D) arcs by the vertices'
// bulges. The parameter is the vertex index, running to the last vertex (to
// the first again when closed).
#pragma once

#include <vector>

#include "AcDbCurve.h"
#include "PolylineRecords.h"

class ArxVertexPolyline : public AcDbCurve
{
    ARX_DECLARE_MEMBERS(ArxVertexPolyline)

  public:
    // The vertex records in order; the caller deletes it.
    AcDbObjectIterator* vertexIterator() const { return m_records.iterator(); }

    Adesk::Boolean isClosed() const override { return m_closed; }
    Acad::ErrorStatus makeClosed() { return setMember(m_closed, true); }

    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;

  protected:
    ArxVertexPolyline() = default;

    // Takes a new vertex record (see PolylineRecords::append).
    Acad::ErrorStatus appendRecord(AcDbVertex* vertex);
    void addedToDatabase() override { m_records.addToDatabase(*this); }
    AcGePoint3d pointAt(double param) const override;
    double distAt(double param) const override;
    // The world point of a vertex record's position.
    virtual AcGePoint3d placed(const AcGePoint3d& position) const { return position; }
    // The bulge of the segment that starts at a vertex record.
    virtual double bulgeOf(const AcDbVertex&) const { return 0.0; }

  private:
    struct Corner
    {
        AcGePoint3d position; // unplaced
        double bulge;
    };
    // The vertices, the first repeated at the end when closed.
    std::vector<Corner> corners() const;
    // The placed point at a fraction of the segment from corner a to b.
    AcGePoint3d segmentPoint(const Corner& a, const Corner& b, double fraction) const;
    double segmentLength(const Corner& a, const Corner& b) const;

    PolylineRecords m_records;
    bool m_closed = false;
};
