// A vertex of a polyface mesh.
#pragma once

#include "ArxPlacedVertex.h"

// Adds no data of its own to ArxPlacedVertex; the private copy constructor keeps code outside the
// class from copying a vertex directly.
class AcDbPolyFaceMeshVertex : public ArxPlacedVertex
{
    ARX_DECLARE_MEMBERS(AcDbPolyFaceMeshVertex)
    ARX_DECLARE_CLONE(AcDbPolyFaceMeshVertex)
    ARX_PLAIN_DATA(AcDbPolyFaceMeshVertex)

  public:
    AcDbPolyFaceMeshVertex() = default;
    explicit AcDbPolyFaceMeshVertex(const AcGePoint3d& position) : ArxPlacedVertex(position) {}

  private:
    AcDbPolyFaceMeshVertex(const AcDbPolyFaceMeshVertex&) = default;
};
