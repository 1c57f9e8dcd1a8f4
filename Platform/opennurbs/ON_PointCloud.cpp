#include "ON_PointCloud.h"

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
        m_N[i].Unitize();
    }
    m_plane.Transform(xform);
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
