/*
 * Implements the version 4 annotation base like the version 2 one, with its own field order after
 * a 1.0 chunk version: type, text display mode, plane, points, user text, positioned flag, style
 * index and text height.
 */
#include "ON_Annotation2.h"

#include "ON_BinaryArchive.h"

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

bool ON_Annotation2::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 0) && archive.WriteInt(int(m_type)) &&
           archive.WriteInt(int(m_textdisplaymode)) && archive.WritePlane(m_plane) &&
           archive.WriteArray(m_points) && archive.WriteString(m_usertext) &&
           archive.WriteInt(m_userpositionedtext ? 1 : 0) && archive.WriteInt(m_index) &&
           archive.WriteDouble(m_textheight);
}

bool ON_Annotation2::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0, type = 0, mode = 0, positioned = 0;
    // The minor version is read but not checked; any major version other than 1 fails the read.
    const bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadInt(type) &&
                    archive.ReadInt(mode) && archive.ReadPlane(m_plane) && archive.ReadArray(m_points) &&
                    archive.ReadString(m_usertext) && archive.ReadInt(positioned) &&
                    archive.ReadInt(m_index) && archive.ReadDouble(m_textheight);
    // Clamping runs even after a failed read: a type outside 0 to dtDimOrdinate becomes dtNothing,
    // and a mode outside 0 to dtHorizontalToScreen becomes dtNormal.
    m_type = type >= 0 && type <= ON::dtDimOrdinate ? ON::eAnnotationType(type) : ON::dtNothing;
    m_textdisplaymode =
        mode >= 0 && mode <= ON::dtHorizontalToScreen ? ON::eTextDisplayMode(mode) : ON::dtNormal;
    m_userpositionedtext = positioned != 0;
    return ok;
}
