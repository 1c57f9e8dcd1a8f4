/*
 * Implements the planar rectangle. Parameters (s, t) in the domains are mapped linearly onto plane
 * coordinates in the extents, and Corner turns extent ends into 3D points. The bounding box, the
 * NURBS form and Transform all work from the corners. The archive record has version 1.1: the
 * plane, both domains, then both extents.
 */
#include "ON_PlaneSurface.h"

#include "ON_BinaryArchive.h"

#include "ON_GetPointListBoundingBox.h"
#include "ON_IsSimilarity.h"
#include "ON_NurbsSurface.h"
#include "ON_Xform.h"

ON_OBJECT_IMPLEMENT(ON_PlaneSurface, ON_Surface, "4ED7D4DF-E947-11D3-BFE5-0010830122F0");

bool ON_PlaneSurface::IsValid(ON_TextLog*) const
{
    return m_plane.IsValid() && m_domain[0].IsIncreasing() && m_domain[1].IsIncreasing() &&
           m_extents[0].IsIncreasing() && m_extents[1].IsIncreasing();
}

ON_3dPoint ON_PlaneSurface::Corner(int i, int j) const
{
    // i and j choose the low (0) or high (1) end of the first and second extent.
    return m_plane.PointAt(m_extents[0][i], m_extents[1][j]);
}

bool ON_PlaneSurface::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    // A flat rectangle's box is fixed by its four corners.
    const ON_3dPoint corners[4] = {Corner(0, 0), Corner(1, 0), Corner(0, 1), Corner(1, 1)};
    return ON_GetPointListBoundingBox(3, 4, corners, boxmin, boxmax, bGrowBox);
}

bool ON_PlaneSurface::Transform(const ON_Xform& xform)
{
    // Any other transformation would shear the rectangle.
    if (!ON_IsSimilarity(xform))
        return false;
    // The corners are taken before the plane moves; afterwards, Corner would combine the new plane
    // with the old extents.
    const ON_3dPoint low = xform * Corner(0, 0);
    const ON_3dPoint high = xform * Corner(1, 1);
    if (!m_plane.Transform(xform))
        return false;
    // Re-read the extents in the moved plane: a scale changes them.
    for (int dir = 0; dir < 2; ++dir) {
        const ON_3dVector& axis = dir == 0 ? m_plane.xaxis : m_plane.yaxis;
        // The moved corners are projected onto the new axes. For example, a uniform scale of 2
        // turns extents [0,1] into [0,2].
        m_extents[dir].Set((low - m_plane.origin) * axis, (high - m_plane.origin) * axis);
    }
    return IsValid();
}

ON_Interval ON_PlaneSurface::Domain(int dir) const
{
    // A dir other than 0 or 1 yields the unset interval.
    return dir == 0 || dir == 1 ? m_domain[dir] : ON_Interval();
}

bool ON_PlaneSurface::SetDomain(int dir, double t0, double t1)
{
    if ((dir != 0 && dir != 1) || !ON_Interval(t0, t1).IsIncreasing())
        return false;
    m_domain[dir].Set(t0, t1);
    return true;
}

bool ON_PlaneSurface::SetExtents(int dir, const ON_Interval& extents, bool bSyncDomain)
{
    if ((dir != 0 && dir != 1) || !extents.IsIncreasing())
        return false;
    m_extents[dir] = extents;
    if (bSyncDomain)
        m_domain[dir] = extents;
    return true;
}

ON_Interval ON_PlaneSurface::Extents(int dir) const
{
    return dir == 0 || dir == 1 ? m_extents[dir] : ON_Interval();
}

bool ON_PlaneSurface::Evaluate(double s, double t, int der_count, int v_stride, double* v, int, int*) const
{
    // A zero-length domain would make the rate below a division by zero.
    if (!v || der_count < 0 || v_stride < 3 || m_domain[0].Length() == 0.0 || m_domain[1].Length() == 0.0)
        return false;
    // Plane units per parameter unit. For example, extents [0,10] over domain [0,1] give a rate of
    // 10, so s = 0.5 maps to x = 5.
    const double rate[2] = {m_extents[0].Length() / m_domain[0].Length(),
                            m_extents[1].Length() / m_domain[1].Length()};
    const double x = m_extents[0][0] + (s - m_domain[0][0]) * rate[0];
    const double y = m_extents[1][0] + (t - m_domain[1][0]) * rate[1];
    const ON_3dPoint p = m_plane.PointAt(x, y);
    const ON_3dVector ds = rate[0] * m_plane.xaxis;
    const ON_3dVector dt = rate[1] * m_plane.yaxis;
    // The count of partial derivatives up to der_count. For der_count 2 this is 6: the point, ds,
    // dt and three second derivatives, which are zero because the map is linear.
    const int values = (der_count + 1) * (der_count + 2) / 2;
    for (int n = 0; n < values; ++n) {
        for (int k = 0; k < 3; ++k)
            v[n * v_stride + k] = n == 0 ? p[k] : n == 1 ? ds[k] : n == 2 ? dt[k] : 0.0;
    }
    return true;
}

int ON_PlaneSurface::GetNurbForm(ON_NurbsSurface& nurbs_surface, double) const
{
    // Order 2 with 2 CVs per direction gives 2 + 2 - 2 = 2 knots per direction, which are the
    // domain ends.
    if (!IsValid() || !nurbs_surface.Create(3, false, 2, 2, 2, 2))
        return 0;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            nurbs_surface.SetCV(i, j, Corner(i, j));
    }
    for (int dir = 0; dir < 2; ++dir) {
        nurbs_surface.SetKnot(dir, 0, m_domain[dir][0]);
        nurbs_surface.SetKnot(dir, 1, m_domain[dir][1]);
    }
    return 1;
}

bool ON_PlaneSurface::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 1) && archive.WritePlane(m_plane) &&
           archive.WriteInterval(m_domain[0]) && archive.WriteInterval(m_domain[1]) &&
           archive.WriteInterval(m_extents[0]) && archive.WriteInterval(m_extents[1]);
}

bool ON_PlaneSurface::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadPlane(m_plane) &&
              archive.ReadInterval(m_domain[0]) && archive.ReadInterval(m_domain[1]);
    // A version 1.0 record has no extents, so they default to the domains.
    m_extents[0] = m_domain[0];
    m_extents[1] = m_domain[1];
    if (ok && minor >= 1)
        ok = archive.ReadInterval(m_extents[0]) && archive.ReadInterval(m_extents[1]);
    return ok;
}
