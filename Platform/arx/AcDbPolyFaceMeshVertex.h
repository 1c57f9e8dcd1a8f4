// A vertex of a polyface mesh.
#pragma once

#include "AcDbVertex.h"

// Adds no fields of its own; the position is kept by AcDbVertex.
class AcDbPolyFaceMeshVertex : public AcDbVertex
{
    ARX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex)
    ARX_DECLARE_CLONE(AcDbPolyFaceMeshVertex)
    ARX_PLAIN_DATA(AcDbPolyFaceMeshVertex)

  public:
    AcDbPolyFaceMeshVertex() = default;
    // Explicit, so a point is never converted to a vertex implicitly.
    explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : AcDbVertex(position) {}

  private:
    AcDbPolyFaceMeshVertex(const AcDbPolyFaceMeshVertex&) = default;
};
