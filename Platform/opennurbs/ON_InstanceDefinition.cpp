#include "ON_InstanceDefinition.h"

#include "ON_GetPointListBoundingBox.h"

ON_OBJECT_IMPLEMENT(ON_InstanceDefinition, ON_Geometry, "26F8BFF6-2618-417F-A158-153D64A94989");

bool ON_InstanceDefinition::IsValid(ON_TextLog*) const
{
    return ON_UuidIsNotNil(m_uuid);
}

bool ON_InstanceDefinition::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    return ON_GetPointListBoundingBox(m_bbox, boxmin, boxmax, bGrowBox);
}

bool ON_InstanceDefinition::Transform(const ON_Xform& xform)
{
    return !m_bbox.IsValid() || m_bbox.Transform(xform);
}
