// A 3D face: four corners; a triangle repeats its third corner as the fourth.
#pragma once

#include "AcDbEntity.h"
#include "AcGePoint3d.h"

class AcDbFace : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbFace)
    ARX_DECLARE_CLONE(AcDbFace)
    ARX_PLAIN_DATA(AcDbFace)

  public:
    AcDbFace() = default;

    // Corner 0 to 3; eInvalidIndex for any other index (the point is untouched).
    Acad::ErrorStatus getVertexAt(Adesk::UInt16 index, AcGePoint3d& point) const
    {
        if (index > 3)
            return Acad::eInvalidIndex;
        point = m_corners[index];
        return Acad::eOk;
    }
    Acad::ErrorStatus setVertexAt(Adesk::UInt16 index, const AcGePoint3d& point);
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

  private:
    AcDbFace(const AcDbFace&) = default;

    AcGePoint3d m_corners[4];
};
