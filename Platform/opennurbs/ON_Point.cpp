#include "ON_Point.h"

#include "ON_GetPointListBoundingBox.h"

#include <algorithm>

ON_OBJECT_IMPLEMENT(ON_Point, ON_Geometry, "C3101A1D-F157-11D3-BFE7-0010830122F0");

ON_Point& ON_Point::operator=(const ON_3dPoint& pt)
{
    point = pt;
    return *this;
}

bool ON_Point::IsValid(ON_TextLog*) const
{
    return point.IsValid();
}

bool ON_Point::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    return ON_GetPointListBoundingBox(3, 1, &point, boxmin, boxmax, bGrowBox);
}

bool ON_Point::Transform(const ON_Xform& xform)
{
    point.Transform(xform);
    return true;
}
