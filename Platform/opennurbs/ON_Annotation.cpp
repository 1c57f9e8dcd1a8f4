#include "ON_Annotation.h"

#include "ON_AnnotationPoints.h"

ON_OBJECT_IMPLEMENT(ON_Annotation, ON_Geometry, "ABAF5873-4145-11D4-800F-0010830122F0");

bool ON_Annotation::IsValid(ON_TextLog*) const
{
    return m_type != ON::dtNothing && m_plane.IsValid();
}

bool ON_Annotation::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    return ON_GetAnnotationBBox(m_plane, m_points, boxmin, boxmax, bGrowBox);
}

bool ON_Annotation::Transform(const ON_Xform& xform)
{
    return m_plane.Transform(xform);
}
