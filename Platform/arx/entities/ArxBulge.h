// The arc of a polyline segment with a bulge: the tangent of a quarter of
// its included angle, positive counter-clockwise, 0 for a straight segment.
// Points are in the polyline's plane.
#pragma once

#include "AcGePoint2d.h"

class ArxBulge
{
  public:
    ArxBulge(const AcGePoint2d& start, const AcGePoint2d& end, double bulge);

    bool isArc() const { return m_bulge != 0.0; }
    // Valid for an arc only.
    AcGePoint2d center() const;
    double radius() const;
    // The included angle, counter-clockwise when positive.
    double sweep() const;
    // The point at a fraction of the segment's length from its start.
    AcGePoint2d pointAt(double fraction) const;
    double length() const;

  private:
    AcGePoint2d m_start;
    AcGePoint2d m_end;
    double m_bulge;
};
