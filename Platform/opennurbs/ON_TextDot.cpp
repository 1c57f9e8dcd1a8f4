#include "ON_TextDot.h"

#include "ON_GetPointListBoundingBox.h"

ON_OBJECT_IMPLEMENT(ON_TextDot, ON_Geometry, "74198302-CDF4-4F95-9609-6D684F22AB37");

bool ON_TextDot::IsValid(ON_TextLog*) const
{
    return m_point.IsValid();
}

bool ON_TextDot::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    return ON_GetPointListBoundingBox(3, 1, &m_point, boxmin, boxmax, bGrowBox);
}

bool ON_TextDot::Transform(const ON_Xform& xform)
{
    m_point.Transform(xform);
    return true;
}
