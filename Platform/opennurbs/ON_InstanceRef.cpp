/*
 * Represents a placed block as a definition id, a placement transform and a recorded box, written
 * as a version 1.0 chunk. Transform composes onto the placement and moves the box with it.
 */
#include "ON_InstanceRef.h"

#include "ON_BinaryArchive.h"

#include "ON_GetPointListBoundingBox.h"

ON_OBJECT_IMPLEMENT(ON_InstanceRef, ON_Geometry, "F9CFB638-B9D4-4340-87E3-C56E7865D96A");

ON_InstanceRef::ON_InstanceRef()
{
    m_xform.Identity();
}

bool ON_InstanceRef::IsValid(ON_TextLog*) const
{
    return ON_UuidIsNotNil(m_instance_definition_uuid) && m_xform.IsValid();
}

bool ON_InstanceRef::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    return ON_GetPointListBoundingBox(m_bbox, boxmin, boxmax, bGrowBox);
}

bool ON_InstanceRef::Transform(const ON_Xform& xform)
{
    // Left-multiplying applies xform after the existing placement, so a point p ends at xform *
    // (m_xform * p).
    m_xform = xform * m_xform;
    if (m_bbox.IsValid())
        m_bbox.Transform(xform);
    return true;
}

bool ON_InstanceRef::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 0) && archive.WriteUuid(m_instance_definition_uuid) &&
           archive.WriteXform(m_xform) && archive.WriteBoundingBox(m_bbox);
}

bool ON_InstanceRef::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    return archive.Read3dmChunkVersion(major, minor) && major == 1 &&
           archive.ReadUuid(m_instance_definition_uuid) && archive.ReadXform(m_xform) &&
           archive.ReadBoundingBox(m_bbox);
}
