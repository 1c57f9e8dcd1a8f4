// A polygon mesh: M rows of N vertex records, each direction open or closed.
// A smoothed mesh has a surface type and densities; its records are the
// frame, and the vertices of its fitted surface are kept apart.
#pragma once

#include <vector>

#include "AcDbEntity.h"
#include "AcDbTypes.h"
#include "PolylineRecords.h"

class AcDbPolygonMeshVertex;

class AcDbPolygonMesh : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbPolygonMesh)

  public:
    AcDbPolygonMesh() = default;

    Adesk::Int16 mSize() const { return m_mSize; }
    Adesk::Int16 nSize() const { return m_nSize; }
    Acad::ErrorStatus setMSize(Adesk::Int16 size) { return assign(m_mSize, size); }
    Acad::ErrorStatus setNSize(Adesk::Int16 size) { return assign(m_nSize, size); }

    Adesk::Boolean isMClosed() const { return m_mClosed; }
    Adesk::Boolean isNClosed() const { return m_nClosed; }
    Acad::ErrorStatus makeMClosed() { return assign(m_mClosed, true); }
    Acad::ErrorStatus makeNClosed() { return assign(m_nClosed, true); }

    AcDb::PolyMeshType polyMeshType() const { return m_type; }
    // eInvalidInput for a value that is no surface type.
    Acad::ErrorStatus setPolyMeshType(AcDb::PolyMeshType type);
    Adesk::Int16 mSurfaceDensity() const { return m_mDensity; }
    Adesk::Int16 nSurfaceDensity() const { return m_nDensity; }
    Acad::ErrorStatus setMSurfaceDensity(Adesk::Int16 density) { return assign(m_mDensity, density); }
    Acad::ErrorStatus setNSurfaceDensity(Adesk::Int16 density) { return assign(m_nDensity, density); }

    // Host side: the fitted surface's vertices a drawing file gives with a
    // smoothed mesh, kept to be written back, and whether the file gave them
    // before the frame.
    const std::vector<AcGePoint3d>& surfaceVertices() const { return m_surface; }
    bool surfaceBeforeFrame() const { return m_surfaceFirst; }
    Acad::ErrorStatus setSurfaceVertices(std::vector<AcGePoint3d> vertices, bool beforeFrame);

    // Takes a new vertex record (see PolylineRecords::append). The sizes are
    // not checked against the record count: the mesh keeps what it is given.
    Acad::ErrorStatus appendVertex(AcDbPolygonMeshVertex* vertex);

    // The vertex records, row by row; the caller deletes it.
    AcDbObjectIterator* vertexIterator() const { return m_records.iterator(); }

  protected:
    void addedToDatabase() override { m_records.addToDatabase(*this); }

  private:
    // Sets a member of the mesh, which must be open for write or in no database.
    template <class T> Acad::ErrorStatus assign(T& member, T value)
    {
        if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
            return es;
        member = value;
        return Acad::eOk;
    }

    PolylineRecords m_records;
    Adesk::Int16 m_mSize = 0;
    Adesk::Int16 m_nSize = 0;
    bool m_mClosed = false;
    bool m_nClosed = false;
    AcDb::PolyMeshType m_type = AcDb::kSimpleMesh;
    Adesk::Int16 m_mDensity = 0;
    Adesk::Int16 m_nDensity = 0;
    std::vector<AcGePoint3d> m_surface;
    bool m_surfaceFirst = false;
};
