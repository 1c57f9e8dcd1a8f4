// A ray: a half-line from its base point along its unit direction.
#pragma once

#include "ArxUnboundedLine.h"

class AcDbRay : public ArxUnboundedLine
{
    ARX_DECLARE_MEMBERS(AcDbRay)
    ARX_DECLARE_CLONE(AcDbRay)
    ARX_PLAIN_DATA(AcDbRay)

  public:
    AcDbRay() = default;
    AcDbRay(const AcGePoint3d& base, const AcGeVector3d& direction) : ArxUnboundedLine(base, direction) {}

  private:
    AcDbRay(const AcDbRay&) = default;
};
