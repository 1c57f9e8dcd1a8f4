/*
 * Implements the polygon mesh's setters: each checks that the mesh is writable before changing it,
 * new vertex records go to PolylineRecords, and the surface vertices are stored by move.
 */
#include "AcDbPolygonMesh.h"

#include "AcDbPolygonMeshVertex.h"

ARX_DEFINE_MEMBERS(AcDbPolygonMesh, AcDbEntity, L"POLYLINE")

Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbPolygonMeshVertex* vertex)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return m_records.append(*this, vertex);
}

Acad::ErrorStatus AcDbPolygonMesh::setPolyMeshType(AcDb::PolyMeshType type)
{
    switch (type) {
    case AcDb::kSimpleMesh:
    case AcDb::kQuadSurfaceMesh:
    case AcDb::kCubicSurfaceMesh:
    case AcDb::kBezierSurfaceMesh:
        // Only the four listed surface types reach assign, which does the write check itself; any
        // other value returns eInvalidInput without that check.
        return assign(m_type, type);
    }
    return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbPolygonMesh::setSurfaceVertices(std::vector<AcGePoint3d> vertices, bool beforeFrame)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    // The vector was taken by value, so moving it in replaces the old surface without a second
    // copy.
    m_surface = std::move(vertices);
    m_surfaceFirst = beforeFrame;
    return Acad::eOk;
}
