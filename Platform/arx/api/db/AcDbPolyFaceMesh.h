// A polyface mesh: its vertex records followed by its face records.
#pragma once

#include "AcDbEntity.h"
#include "PolylineRecords.h"

class AcDbPolyFaceMeshVertex;
class AcDbFaceRecord;

class AcDbPolyFaceMesh : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbPolyFaceMesh)

  public:
    // The most vertices, and the most faces, one mesh holds.
    static constexpr int kMaxRecords = 32767;

    AcDbPolyFaceMesh() = default;

    Adesk::Int16 numVertices() const { return m_vertices; }
    Adesk::Int16 numFaces() const { return m_faces; }

    // Take a new record (see PolylineRecords::append). A vertex after the
    // first face fails with eVertexAfterFace, the 32,768th vertex with
    // eInvalidMeshVertexIndex; the 32,768th face, or a face with a number
    // outside 1..numVertices (the fourth may be 0), with eInvalidFaceVertexIndex.
    Acad::ErrorStatus appendVertex(AcDbPolyFaceMeshVertex* vertex);
    Acad::ErrorStatus appendFaceRecord(AcDbFaceRecord* face);
    // Host side: room for the records a reader expects (a file's counts,
    // taken at most up to the limits above) before it appends them.
    void reserveRecords(long long vertices, long long faces);

    // The vertex records, then the face records; the caller deletes it.
    AcDbObjectIterator* vertexIterator() const { return m_records.iterator(); }

  protected:
    void addedToDatabase() override { m_records.addToDatabase(*this); }

  private:
    bool faceNumbersValid(const AcDbFaceRecord& face) const;

    PolylineRecords m_records;
    Adesk::Int16 m_vertices = 0;
    Adesk::Int16 m_faces = 0;
};
