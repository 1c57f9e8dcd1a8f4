// A vertex of a 2D polyline; its position is in the polyline's object
// coordinate system.
#pragma once

#include "ArxPlacedVertex.h"

class AcDb2dVertex : public ArxPlacedVertex
{
    ARX_DECLARE_MEMBERS(AcDb2dVertex)
    ARX_DECLARE_CLONE(AcDb2dVertex)
    ARX_PLAIN_DATA(AcDb2dVertex)

  public:
    AcDb2dVertex() = default;
    explicit AcDb2dVertex(const AcGePoint3d& position) : ArxPlacedVertex(position) {}

  private:
    AcDb2dVertex(const AcDb2dVertex&) = default;
};
