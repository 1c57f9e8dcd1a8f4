// A polygon mesh: M rows of N vertex records, each direction open or closed.
#pragma once

#include "AcDbEntity.h"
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
};
