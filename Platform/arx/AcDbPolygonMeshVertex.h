// A vertex of a polygon mesh; the mesh holds M rows of N vertices.
#pragma once

#include "AcDbVertex.h"

class AcDbPolygonMeshVertex : public AcDbVertex
{
    ARX_DECLARE_MEMBERS(AcDbPolygonMeshVertex)
    ARX_DECLARE_CLONE(AcDbPolygonMeshVertex)
    ARX_PLAIN_DATA(AcDbPolygonMeshVertex)

  public:
    AcDbPolygonMeshVertex() = default;
    explicit AcDbPolygonMeshVertex(const AcGePoint3d& position) : AcDbVertex(position) {}

  private:
    AcDbPolygonMeshVertex(const AcDbPolygonMeshVertex&) = default;
};
