/*
 * Builds a polyface mesh by appending all vertex records first and then the face records, each
 * checked and then added to m_records together with the mesh. The vertex and face counts rise only
 * after a successful append. Face vertex numbers are checked against the vertices already
 * appended.
 */
#include "AcDbPolyFaceMesh.h"

#include <algorithm>
#include <cstdlib>

#include "AcDbFaceRecord.h"
#include "AcDbPolyFaceMeshVertex.h"

ARX_DEFINE_MEMBERS(AcDbPolyFaceMesh, AcDbEntity, L"POLYLINE")

Acad::ErrorStatus AcDbPolyFaceMesh::appendVertex(AcDbPolyFaceMeshVertex* vertex)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // Once a face has been added, no more vertices can be appended, so faces can only refer to
    // vertices that exist.
    if (m_faces > 0)
        return Acad::eVertexAfterFace;
    if (m_vertices >= kMaxRecords)
        return Acad::eInvalidMeshVertexIndex;
    if (Acad::ErrorStatus es = m_records.append(*this, vertex); es != Acad::eOk)
        return es;
    ++m_vertices;
    return Acad::eOk;
}

void AcDbPolyFaceMesh::reserveRecords(long long vertices, long long faces)
{
    const auto room = [](long long count) {
        // Negative counts become 0, and counts above kMaxRecords are capped. For example, (-5, 10)
        // reserves 10.
        return static_cast<std::size_t>(std::clamp(count, 0ll, 0ll + kMaxRecords));
    };
    m_records.reserve(room(vertices) + room(faces));
}

Acad::ErrorStatus AcDbPolyFaceMesh::appendFaceRecord(AcDbFaceRecord* face)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    if (!face)
        return Acad::eNullEntityPointer;
    // A face is checked before it is added, so a bad face never enters the records.
    if (m_faces >= kMaxRecords || !faceNumbersValid(*face))
        return Acad::eInvalidFaceVertexIndex;
    if (Acad::ErrorStatus es = m_records.append(*this, face); es != Acad::eOk)
        return es;
    ++m_faces;
    return Acad::eOk;
}

bool AcDbPolyFaceMesh::faceNumbersValid(const AcDbFaceRecord& face) const
{
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
        Adesk::Int16 number = 0;
        face.getVertexAt(i, number);
        // The sign is ignored, so only the absolute value is checked against the vertex count.
        const int n = std::abs(number);
        // With 3 vertices, {1,2,-3,0} passes, while {1,2,4,0} and {1,0,3,0} fail. Only the fourth
        // number may be 0.
        if (n > m_vertices || (n == 0 && i < 3))
            return false;
    }
    return true;
}
