#include "KorAcadGeometry.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "KorMesh.h"

CString KorAcadGeometry::m_error;

namespace {

const wchar_t* const kInvalidMesh = L"Invalid mesh";

ON_3dPoint ToPoint(const AcGePoint3d& p)
{
    return ON_3dPoint(p.x, p.y, p.z);
}

// Opens a record for read, hands it to use and closes it again; false when
// the record cannot be opened as a T.
template <class T, class Use> bool ReadRecord(AcDbObjectId id, Use use)
{
    T* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk)
        return false;
    use(*record);
    record->close();
    return true;
}

// Adds the face of a face record. Numbers are 1-based, negative for an
// invisible edge; a fourth number 0 makes a triangle. A face that names a
// vertex outside 1..vertexCount is left out rather than pointing outside the
// mesh.
void AddFace(ON_Mesh& mesh, const AcDbFaceRecord& face, int vertexCount)
{
    int index[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i) {
        Adesk::Int16 number = 0;
        face.getVertexAt(i, number);
        index[i] = std::abs(static_cast<int>(number)) - 1;
    }
    const bool triangle = index[3] == -1;
    for (int i = 0; i < (triangle ? 3 : 4); ++i)
        if (index[i] < 0 || index[i] >= vertexCount)
            return;
    const int j = mesh.FaceCount();
    if (triangle)
        mesh.SetTriangle(j, index[0], index[1], index[2]);
    else
        mesh.SetQuad(j, index[0], index[1], index[2], index[3]);
}

} // namespace

CString KorAcadGeometry::GetError()
{
    return m_error;
}

void KorAcadGeometry::SetError(const CString& error)
{
    m_error = error;
}

int KorAcadGeometry::FaceToMesh(AcDbFace* face, ON_Mesh& mesh)
{
    AcGePoint3d corner[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        face->getVertexAt(i, corner[i]);
    ON_Mesh built;
    if (corner[2].isEqualTo(corner[3], AcGeContext::gTol))
        KorMesh::AddTriangle(built, ToPoint(corner[0]), ToPoint(corner[1]), ToPoint(corner[2]));
    else
        KorMesh::AddQuad(built, ToPoint(corner[0]), ToPoint(corner[1]), ToPoint(corner[2]),
                         ToPoint(corner[3]));
    mesh = built;
    return 1;
}

int KorAcadGeometry::PolyFaceMeshToMesh(AcDbPolyFaceMesh* polyface, ON_Mesh& mesh)
{
    const int vertexCount = polyface->numVertices();
    ON_Mesh built(polyface->numFaces(), vertexCount, false, false);

    // All vertex records come first, then the face records.
    std::unique_ptr<AcDbObjectIterator> it(polyface->vertexIterator());
    bool readable = true;
    for (int record = 0; readable && !it->done(); it->step(), ++record) {
        if (record < vertexCount)
            readable =
                ReadRecord<AcDbPolyFaceMeshVertex>(it->objectId(), [&](const AcDbPolyFaceMeshVertex& v) {
                    built.SetVertex(record, ToPoint(v.position()));
                });
        else
            readable = ReadRecord<AcDbFaceRecord>(
                it->objectId(), [&](const AcDbFaceRecord& f) { AddFace(built, f, vertexCount); });
    }
    if (!readable) {
        m_error = kInvalidMesh;
        return 0;
    }
    return Deliver(built, mesh);
}

int KorAcadGeometry::PolygonMeshToMesh(AcDbPolygonMesh* polygon, ON_Mesh& mesh)
{
    const long long m = polygon->mSize();
    const long long n = polygon->nSize();
    const bool closedM = polygon->isMClosed() == 1;
    const bool closedN = polygon->isNClosed() == 1;
    const long long total = m * n;

    // The grid must be filled exactly: a short or long record list would put
    // the quads' corners outside it.
    std::vector<ON_3dPoint> p;
    bool readable = m >= 2 && n >= 2;
    std::unique_ptr<AcDbObjectIterator> it(polygon->vertexIterator());
    for (; readable && !it->done(); it->step()) {
        readable = static_cast<long long>(p.size()) < total &&
                   ReadRecord<AcDbPolygonMeshVertex>(it->objectId(), [&](const AcDbPolygonMeshVertex& v) {
                       p.push_back(ToPoint(v.position()));
                   });
    }
    it.reset();
    if (!readable || static_cast<long long>(p.size()) != total) {
        m_error = kInvalidMesh;
        return 0;
    }

    ON_Mesh built;
    const long long last = (m - 1) * n; // first vertex of the last row
    for (long long k = 0; k < total; ++k) {
        const bool rowEnd = (k + 1) % n == 0;
        if (!rowEnd && k < last)
            KorMesh::AddQuad(built, p[k], p[k + 1], p[k + n + 1], p[k + n]);
        if (rowEnd && closedN && k < last)
            KorMesh::AddQuad(built, p[k], p[k - n + 1], p[k + 1], p[k + n]);
        if (k >= last && closedM && k != total - 1)
            KorMesh::AddQuad(built, p[k], p[k + 1], p[k - last + 1], p[k - last]);
    }
    if (closedM && closedN)
        KorMesh::AddQuad(built, p[n - 1], p[total - 1], p[last], p[0]);
    return Deliver(built, mesh);
}

int KorAcadGeometry::Deliver(ON_Mesh& built, ON_Mesh& mesh)
{
    built.CullUnusedVertices();
    built.CullDegenerateFaces();
    built.Compact();
    if (!built.IsValid()) {
        m_error = kInvalidMesh;
        return 0;
    }
    mesh = built;
    return 1;
}
