// A 2D point, as lightweight polylines take their vertices.
#pragma once

class AcGePoint2d
{
  public:
    AcGePoint2d() = default;
    AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    double x = 0.0;
    double y = 0.0;
};
