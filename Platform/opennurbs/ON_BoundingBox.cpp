/*
 * Keeps an axis-aligned box as two corner points. The default box is empty because its min x
 * exceeds its max x. Set, Union and Transform all grow a box through Set, which replaces an
 * invalid box with the point instead of growing it.
 */
#include "ON_BoundingBox.h"

#include "ON_Xform.h"

#include <algorithm>

const ON_BoundingBox ON_BoundingBox::EmptyBoundingBox;

// Min x 1 and max x -1 make IsValid fail, so the first Set on a new box replaces it with the
// point.
ON_BoundingBox::ON_BoundingBox() : m_min(1.0, 0.0, 0.0), m_max(-1.0, 0.0, 0.0) {}

bool ON_BoundingBox::IsValid() const
{
    return m_min.IsValid() && m_max.IsValid() && m_min.x <= m_max.x && m_min.y <= m_max.y &&
           m_min.z <= m_max.z;
}

void ON_BoundingBox::Destroy()
{
    *this = EmptyBoundingBox;
}

ON_3dPoint ON_BoundingBox::Center() const
{
    return (m_min + m_max) * 0.5;
}

ON_3dVector ON_BoundingBox::Diagonal() const
{
    return m_max - m_min;
}

void ON_BoundingBox::Set(const ON_3dPoint& p, bool bGrowBox)
{
    if (!bGrowBox || !IsValid()) {
        m_min = m_max = p;
        return;
    }
    for (int i = 0; i < 3; ++i) {
        m_min[i] = std::min(m_min[i], p[i]);
        m_max[i] = std::max(m_max[i], p[i]);
    }
}

void ON_BoundingBox::Union(const ON_BoundingBox& other)
{
    if (!other.IsValid())
        return;
    Set(other.m_min, true);
    Set(other.m_max, true);
}

void ON_BoundingBox::GetCorners(ON_3dPoint corners[8]) const
{
    // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z: i = 5 gives (max.x, min.y, max.z).
    for (int i = 0; i < 8; ++i)
        corners[i].Set((i & 1) ? m_max.x : m_min.x, (i & 2) ? m_max.y : m_min.y, (i & 4) ? m_max.z : m_min.z);
}

bool ON_BoundingBox::Transform(const ON_Xform& xform)
{
    if (!IsValid())
        return false;
    ON_3dPoint corners[8];
    GetCorners(corners);
    // The new box starts empty, so the first corner sets it and the other seven grow it; the
    // result holds the transformed box but can be larger under rotation.
    ON_BoundingBox box;
    for (ON_3dPoint& corner : corners) {
        corner.Transform(xform);
        box.Set(corner, true);
    }
    *this = box;
    return IsValid();
}
