/*
 * Implements the version 2 annotation base, where validity, bounding box and transform all work
 * through m_plane. Write and Read store a chunk version of 1.0, then type, plane, plane points,
 * both texts and the positioned-text flag.
 */
#include "ON_Annotation.h"

#include "ON_BinaryArchive.h"

#include "ON_AnnotationPoints.h"

ON_OBJECT_IMPLEMENT(ON_Annotation, ON_Geometry, "ABAF5873-4145-11D4-800F-0010830122F0");

bool ON_Annotation::IsValid(ON_TextLog*) const
{
    return m_type != ON::dtNothing && m_plane.IsValid();
}

bool ON_Annotation::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    // The points are plane coordinates, so the box comes from the plane and the points together.
    return ON_GetAnnotationBBox(m_plane, m_points, boxmin, boxmax, bGrowBox);
}

bool ON_Annotation::Transform(const ON_Xform& xform)
{
    // Only the plane moves; the points keep their plane coordinates and so follow it.
    return m_plane.Transform(xform);
}

bool ON_Annotation::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 0) && archive.WriteInt(int(m_type)) &&
           archive.WritePlane(m_plane) && archive.WriteArray(m_points) && archive.WriteString(m_usertext) &&
           archive.WriteString(m_defaulttext) && archive.WriteInt(m_userpositionedtext ? 1 : 0);
}

bool ON_Annotation::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0, type = 0, positioned = 0;
    const bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadInt(type) &&
                    archive.ReadPlane(m_plane) && archive.ReadArray(m_points) &&
                    archive.ReadString(m_usertext) && archive.ReadString(m_defaulttext) &&
                    archive.ReadInt(positioned);
    // This runs even after a failed read, so an out-of-range type such as -1 becomes dtNothing and
    // IsValid then reports false.
    m_type = type >= 0 && type <= ON::dtDimOrdinate ? ON::eAnnotationType(type) : ON::dtNothing;
    m_userpositionedtext = positioned != 0;
    return ok;
}
