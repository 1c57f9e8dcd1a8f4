/*
 * Implements the arrow annotation as two 3-D points. It is valid when both points are valid and
 * distinct, its bounding box spans them and a transform moves each one. Its archive form is a 1.0
 * chunk version, then tail, then head.
 */
#include "ON_AnnotationArrow.h"

#include "ON_BinaryArchive.h"

#include "ON_GetPointListBoundingBox.h"

ON_OBJECT_IMPLEMENT(ON_AnnotationArrow, ON_Geometry, "8BD94E1A-59E1-11D4-8018-0010830122F0");

bool ON_AnnotationArrow::IsValid(ON_TextLog*) const
{
    return m_tail.IsValid() && m_head.IsValid() && m_tail != m_head;
}

bool ON_AnnotationArrow::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    const ON_3dPoint ends[2] = {m_tail, m_head};
    return ON_GetPointListBoundingBox(3, 2, ends, boxmin, boxmax, bGrowBox);
}

bool ON_AnnotationArrow::Transform(const ON_Xform& xform)
{
    m_tail.Transform(xform);
    m_head.Transform(xform);
    // Always reports success.
    return true;
}

bool ON_AnnotationArrow::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 0) && archive.WritePoint(m_tail) && archive.WritePoint(m_head);
}

bool ON_AnnotationArrow::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    // Only major version 1 is accepted.
    return archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadPoint(m_tail) &&
           archive.ReadPoint(m_head);
}
