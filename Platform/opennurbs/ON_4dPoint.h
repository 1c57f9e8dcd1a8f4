#pragma once

class ON_3dPoint;
class ON_Xform;

// A homogeneous point (x, y, z, w); rational control points are stored this way.
class ON_4dPoint
{
  public:
    double x, y, z, w;

    ON_4dPoint() = default;
    ON_4dPoint(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w = 1.
    ON_4dPoint(const ON_3dPoint& p);

    double& operator[](int i) { return (&x)[i]; }
    double operator[](int i) const { return (&x)[i]; }
    bool operator==(const ON_4dPoint& p) const { return x == p.x && y == p.y && z == p.z && w == p.w; }
    bool operator!=(const ON_4dPoint& p) const { return !(*this == p); }

    void Transform(const ON_Xform& xform);
};
