#include "AcDbPolygonMesh.h"

#include "AcDbPolygonMeshVertex.h"

ARX_DEFINE_MEMBERS(AcDbPolygonMesh, AcDbEntity, L"POLYLINE")

Acad::ErrorStatus AcDbPolygonMesh::appendVertex(AcDbPolygonMeshVertex* vertex)
{
    if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk)
        return es;
    return m_records.append(*this, vertex);
}
