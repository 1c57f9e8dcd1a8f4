#include "ON_Annotation2.h"

#include "ON_AnnotationPoints.h"

ON_OBJECT_IMPLEMENT(ON_Annotation2, ON_Geometry, "8D820224-BC6C-46B4-9066-BF39CC13AEFB");

bool ON_Annotation2::IsValid(ON_TextLog*) const
{
    return m_type != ON::dtNothing && m_plane.IsValid();
}

bool ON_Annotation2::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    return ON_GetAnnotationBBox(m_plane, m_points, boxmin, boxmax, bGrowBox);
}

bool ON_Annotation2::Transform(const ON_Xform& xform)
{
    return m_plane.Transform(xform);
}
