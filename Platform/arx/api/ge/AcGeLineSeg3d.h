// A bounded straight segment.
#pragma once

#include "AcGePoint3d.h"

// Holds only its two end points; nothing is derived or cached.
class AcGeLineSeg3d
{
  public:
    AcGeLineSeg3d() = default;
    AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

    AcGePoint3d startPoint() const { return m_start; }
    AcGePoint3d endPoint() const { return m_end; }
    // Recomputed on each call as the distance between the end points.
    double length() const { return m_start.distanceTo(m_end); }

  private:
    AcGePoint3d m_start;
    AcGePoint3d m_end;
};
