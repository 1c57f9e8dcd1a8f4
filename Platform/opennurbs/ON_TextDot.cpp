/*
 * Treats a text dot as geometry made of just one point. Validity, box and transform look only at
 * m_point, while the archive also carries height, text, font face and display bits.
 */
#include "ON_TextDot.h"

#include "ON_BinaryArchive.h"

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

bool ON_TextDot::Write(ON_BinaryArchive& archive) const
{
    // Chunk version 1.0, then the fields in the order Read expects them.
    return archive.Write3dmChunkVersion(1, 0) && archive.WritePoint(m_point) && archive.WriteInt(m_height) &&
           archive.WriteString(m_text) && archive.WriteString(m_fontface) && archive.WriteInt(m_display);
}

bool ON_TextDot::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    // Any major version other than 1 fails, and the minor number is not checked.
    return archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadPoint(m_point) &&
           archive.ReadInt(m_height) && archive.ReadString(m_text) && archive.ReadString(m_fontface) &&
           archive.ReadInt(m_display);
}
