// A 3D polyline: straight segments through its vertex records in world
// coordinates (see ArxVertexPolyline).
#pragma once

#include "ArxVertexPolyline.h"

class AcDb3dPolylineVertex;

class AcDb3dPolyline : public ArxVertexPolyline
{
    ARX_DECLARE_MEMBERS(AcDb3dPolyline)

  public:
    AcDb3dPolyline() = default;

    // Takes a new vertex record (see PolylineRecords::append).
    Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
};
