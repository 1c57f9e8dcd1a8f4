// A 3D polyline: straight segments through its vertex records, open or
// closed. Its parameter is the vertex index, running to the last vertex (to
// the first again when closed).
#pragma once

#include "AcDbCurve.h"
#include "PolylineRecords.h"

class AcDb3dPolylineVertex;

class AcDb3dPolyline : public AcDbCurve
{
    ARX_DECLARE_MEMBERS(AcDb3dPolyline)

  public:
    AcDb3dPolyline() = default;

    // Takes a new vertex record (see PolylineRecords::append).
    Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
    // The vertex records in order; the caller deletes it.
    AcDbObjectIterator* vertexIterator() const { return m_records.iterator(); }

    Adesk::Boolean isClosed() const override { return m_closed; }
    Acad::ErrorStatus makeClosed() { return setClosed(true); }
    Acad::ErrorStatus makeOpen() { return setClosed(false); }

    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;

  protected:
    void addedToDatabase() override { m_records.addToDatabase(*this); }
    AcGePoint3d pointAt(double param) const override;
    double distAt(double param) const override;

  private:
    Acad::ErrorStatus setClosed(bool closed);
    // The vertex positions, the first repeated at the end when closed.
    std::vector<AcGePoint3d> corners() const;

    PolylineRecords m_records;
    bool m_closed = false;
};
