// A construction line: an infinite line through its base point along its
// unit direction.

#include "ArxUnboundedLine.h"

class AcDbXline : public ArxUnboundedLine
{
    ARX_DECLARE_MEMBERS(AcDbXline)
    ARX_DECLARE_CLONE(AcDbXline)
    ARX_PLAIN_DATA(AcDbXline)

  public:
    AcDbXline() = default;
    AcDbXline(const AcGePoint3d& base, const AcGeVector3d& direction) : ArxUnboundedLine(base, direction) {}

  private:
    AcDbXline(const AcDbXline&) = default;
};
