#pragma once

#include "ON_3dPoint.h"
#include "ON_3dVector.h"

class ON_Xform;

// An axis-aligned box. The default box is empty (m_min.x > m_max.x).
class ON_BoundingBox
{
  public:
    ON_3dPoint m_min;
    ON_3dPoint m_max;

    ON_BoundingBox();
    ON_BoundingBox(const ON_3dPoint& min_pt, const ON_3dPoint& max_pt) : m_min(min_pt), m_max(max_pt) {}

    static const ON_BoundingBox EmptyBoundingBox;

    // Valid: finite and m_min <= m_max in every coordinate.
    bool IsValid() const;
    void Destroy();
    const ON_3dPoint& Min() const { return m_min; }
    const ON_3dPoint& Max() const { return m_max; }
    ON_3dPoint Center() const;
    ON_3dVector Diagonal() const;
    // Grows the box to hold p (an empty box becomes the point).
    void Set(const ON_3dPoint& p, bool bGrowBox);
    void Union(const ON_BoundingBox& other);
    // The eight corners, x varying fastest.
    void GetCorners(ON_3dPoint corners[8]) const;
    // Box of the transformed corners.
    bool Transform(const ON_Xform& xform);
};
