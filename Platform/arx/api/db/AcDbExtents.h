// An axis-aligned box given by its minimum and maximum corners.
#pragma once

#include "AcGePoint3d.h"

class AcDbExtents
{
  public:
    // An empty box: the first point added becomes both corners.
    AcDbExtents();
    AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : m_min(min), m_max(max) {}

    const AcGePoint3d& minPoint() const { return m_min; }
    const AcGePoint3d& maxPoint() const { return m_max; }
    // Grows the box to hold the point.
    void addPoint(const AcGePoint3d& point);

  private:
    AcGePoint3d m_min;
    AcGePoint3d m_max;
};
