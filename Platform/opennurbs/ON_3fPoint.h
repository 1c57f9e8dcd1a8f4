#pragma once

#include "ON_3dPoint.h"

class ON_Xform;

// Single-precision point: mesh vertices are stored this way.
class ON_3fPoint
{
  public:
    float x, y, z;

    ON_3fPoint() = default;
    ON_3fPoint(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Narrows each coordinate to the nearest float.
    ON_3fPoint(const ON_3dPoint& p) : x(float(p.x)), y(float(p.y)), z(float(p.z)) {}

    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    bool operator==(const ON_3fPoint& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const ON_3fPoint& p) const { return !(*this == p); }

    double DistanceTo(const ON_3fPoint& p) const;
    bool IsValid() const;
    void Transform(const ON_Xform& xform);
};
