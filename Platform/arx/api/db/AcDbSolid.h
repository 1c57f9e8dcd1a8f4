// A 2D solid: a filled triangle or quadrilateral of four corners, stored in
// the order of drawing files, the third and fourth corners crossed (the
// outline runs 0, 1, 3, 2). A triangle has its fourth corner equal to its
// third.
#pragma once

#include "AcDbEntity.h"
#include "AcGePoint3d.h"

class AcDbSolid : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(AcDbSolid)
    ARX_DECLARE_CLONE(AcDbSolid)
    ARX_PLAIN_DATA(AcDbSolid)

  public:
    AcDbSolid() = default;
    AcDbSolid(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
        : m_corners{p0, p1, p2, p3}
    {
    }

    // eInvalidIndex for an index outside 0..3 (the output is untouched).
    Acad::ErrorStatus getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix) override;

  private:
    AcDbSolid(const AcDbSolid&) = default;

    AcGePoint3d m_corners[4];
};
