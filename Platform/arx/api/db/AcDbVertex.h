// A record of a polyline: a vertex or, in a polyface mesh, a face record. It
// belongs to its polyline and joins the drawing with it. Vertices hold their
// position (ArxPlacedVertex); a face record holds none and stands at
// (0, 0, 0), where files put it.
#pragma once

#include "AcDbEntity.h"
#include "AcGePoint3d.h"

class AcDbVertex : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbVertex)

  public:
    virtual AcGePoint3d position() const { return AcGePoint3d::kOrigin; }

  protected:
    AcDbVertex() = default;
    AcDbVertex(const AcDbVertex&) = default;
};
