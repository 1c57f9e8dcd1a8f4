// What 2D and 3D polylines share in this host: straight segments through
// their vertex records, open or closed. The parameter is the vertex index,
// running to the last vertex (to the first again when closed).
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

  private:
    // The placed vertex positions, the first repeated at the end when closed.
    std::vector<AcGePoint3d> corners() const;

    PolylineRecords m_records;
    bool m_closed = false;
};
