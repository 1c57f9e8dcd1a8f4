// A vertex of a polygon mesh; the mesh holds M rows of N vertices.
#pragma once

#include "ArxPlacedVertex.h"

class AcDbPolygonMeshVertex : public ArxPlacedVertex
{
    ARX_DECLARE_MEMBERS(AcDbPolygonMeshVertex)
    ARX_DECLARE_CLONE(AcDbPolygonMeshVertex)
    ARX_PLAIN_DATA(AcDbPolygonMeshVertex)

  public:
    AcDbPolygonMeshVertex() = default;
    explicit AcDbPolygonMeshVertex(const AcGePoint3d& position) : ArxPlacedVertex(position) {}

  private:
    AcDbPolygonMeshVertex(const AcDbPolygonMeshVertex&) = default;
};
