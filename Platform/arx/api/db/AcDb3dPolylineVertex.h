// A vertex of a 3D polyline.
#pragma once

#include "ArxPlacedVertex.h"

class AcDb3dPolylineVertex : public ArxPlacedVertex
{
    ARX_DECLARE_MEMBERS(AcDb3dPolylineVertex)
    ARX_DECLARE_CLONE(AcDb3dPolylineVertex)
    ARX_PLAIN_DATA(AcDb3dPolylineVertex)

  public:
    AcDb3dPolylineVertex() = default;
    // The position is kept as given, in world coordinates like its polyline's segments.
    explicit AcDb3dPolylineVertex(const AcGePoint3d& position) : ArxPlacedVertex(position) {}

  private:
    // Private, so no code outside the class can copy a vertex.
    AcDb3dPolylineVertex(const AcDb3dPolylineVertex&) = default;
};
