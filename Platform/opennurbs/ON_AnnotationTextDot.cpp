/*
 * Serialises a text dot as a one-byte chunk version 1.0, then its point, then its text; Read
 * accepts only major version 1 and takes the fields in that same order.
 */
#include "ON_AnnotationTextDot.h"

#include "ON_BinaryArchive.h"

ON_OBJECT_IMPLEMENT(ON_AnnotationTextDot, ON_Point, "8BD94E19-59E1-11D4-8018-0010830122F0");

bool ON_AnnotationTextDot::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 0) && archive.WritePoint(point) && archive.WriteString(m_text);
}

bool ON_AnnotationTextDot::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    return archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadPoint(point) &&
           archive.ReadString(m_text);
}
