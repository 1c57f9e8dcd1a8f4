#pragma once

// Single-precision 2-D point: mesh texture coordinates are stored this way.
class ON_2fPoint
{
  public:
    float x, y;

    ON_2fPoint() = default;
    ON_2fPoint(float x_, float y_) : x(x_), y(y_) {}

    bool operator==(const ON_2fPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const ON_2fPoint& p) const { return !(*this == p); }
};
