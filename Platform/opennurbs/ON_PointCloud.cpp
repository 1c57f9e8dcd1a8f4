/*
 * Implements the point cloud. Normals and colours are parallel to m_P when present. Transform
 * moves the points, normals and plane together, and Read rebuilds everything from a version 1.x
 * record.
 */
#include "ON_PointCloud.h"

#include "ON_BinaryArchive.h"

#include "ON_GetPointListBoundingBox.h"

#include "ON_Xform.h"

#include <algorithm>

ON_OBJECT_IMPLEMENT(ON_PointCloud, ON_Geometry, "2488F347-F8FA-11D3-BFEC-0010830122F0");

bool ON_PointCloud::IsValid(ON_TextLog*) const
{
    if ((m_N.Count() != 0 && m_N.Count() != m_P.Count()) || (m_C.Count() != 0 && m_C.Count() != m_P.Count()))
        return false;
    for (int i = 0; i < m_P.Count(); ++i) {
        if (!m_P[i].IsValid())
            return false;
    }
    return true;
}

bool ON_PointCloud::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    return ON_GetPointListBoundingBox(3, m_P.Count(), m_P.Array(), boxmin, boxmax, bGrowBox);
}

bool ON_PointCloud::Transform(const ON_Xform& xform)
{
    m_P.Transform(xform);
    for (int i = 0; i < m_N.Count(); ++i) {
        m_N[i].Transform(xform);
        // A transformation can change the length of a normal, so each one is unitized again.
        m_N[i].Unitize();
    }
    m_plane.Transform(xform);
    // The stored box no longer matches the moved points, so it is cleared.
    m_bbox.Destroy();
    return true;
}

void ON_PointCloud::Destroy()
{
    m_P.Destroy();
    m_N.Destroy();
    m_C.Destroy();
    m_plane = ON_Plane();
    m_bbox.Destroy();
    m_flags = 0;
}

// Version 1.1: points, plane, box, flags, normals and colours.
bool ON_PointCloud::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 1) && archive.WriteArray(m_P) && archive.WritePlane(m_plane) &&
           archive.WriteBoundingBox(m_bbox) && archive.WriteInt(m_flags) && archive.WriteArray(m_N) &&
           archive.WriteArray(m_C);
}

bool ON_PointCloud::Read(ON_BinaryArchive& archive)
{
    // Clearing first means a version 1.0 record or a failed read leaves no normals or colours from
    // before.
    Destroy();
    int major = 0, minor = 0;
    bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadArray(m_P) &&
              archive.ReadPlane(m_plane) && archive.ReadBoundingBox(m_bbox) && archive.ReadInt(m_flags);
    // Only minor version 1 and later records carry normals and colours.
    if (ok && minor >= 1)
        ok = archive.ReadArray(m_N) && archive.ReadArray(m_C);
    return ok;
}
