#pragma once

class ON_3dVector;
class ON_3fPoint;
class ON_4dPoint;
class ON_Xform;

// A point in 3-D. The default constructor leaves the coordinates unset
// (uninitialised), as the toolkit's callers expect.
class ON_3dPoint
{
  public:
    double x, y, z;

    ON_3dPoint() = default;
    ON_3dPoint(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit ON_3dPoint(const double* p) : x(p[0]), y(p[1]), z(p[2]) {}
    ON_3dPoint(const ON_3fPoint& p);
    explicit ON_3dPoint(const ON_3dVector& v);
    // Euclidean point of a homogeneous one (w = 0 gives the unset point).
    explicit ON_3dPoint(const ON_4dPoint& p);

    static const ON_3dPoint Origin;
    static const ON_3dPoint UnsetPoint;

    void Set(double x_, double y_, double z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    double& operator[](int i) { return (&x)[i]; }
    double operator[](int i) const { return (&x)[i]; }

    ON_3dPoint& operator+=(const ON_3dVector& v);
    ON_3dPoint& operator-=(const ON_3dVector& v);
    ON_3dPoint& operator*=(double s);
    ON_3dPoint& operator/=(double s);
    ON_3dPoint operator+(const ON_3dVector& v) const;
    ON_3dPoint operator-(const ON_3dVector& v) const;
    ON_3dPoint operator+(const ON_3dPoint& p) const { return {x + p.x, y + p.y, z + p.z}; }
    ON_3dVector operator-(const ON_3dPoint& p) const;
    ON_3dPoint operator*(double s) const { return {x * s, y * s, z * s}; }
    ON_3dPoint operator/(double s) const { return {x / s, y / s, z / s}; }
    bool operator==(const ON_3dPoint& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const ON_3dPoint& p) const { return !(*this == p); }

    double DistanceTo(const ON_3dPoint& p) const;
    // True when every coordinate is finite and set.
    bool IsValid() const;
    // Homogeneous transformation with division by w.
    void Transform(const ON_Xform& xform);
    void Rotate(double angle, const ON_3dVector& axis, const ON_3dPoint& center);
};

inline ON_3dPoint operator*(double s, const ON_3dPoint& p)
{
    return p * s;
}
