#pragma once

class ON_3dPoint;
class ON_3fVector;
class ON_Xform;

// A direction in 3-D; the default constructor leaves it uninitialised.
class ON_3dVector
{
  public:
    double x, y, z;

    ON_3dVector() = default;
    ON_3dVector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit ON_3dVector(const double* v) : x(v[0]), y(v[1]), z(v[2]) {}
    explicit ON_3dVector(const ON_3dPoint& p);
    ON_3dVector(const ON_3fVector& v);

    static const ON_3dVector ZeroVector;
    static const ON_3dVector XAxis;
    static const ON_3dVector YAxis;
    static const ON_3dVector ZAxis;

    void Set(double x_, double y_, double z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    void Zero() { x = y = z = 0.0; }
    double& operator[](int i) { return (&x)[i]; }
    double operator[](int i) const { return (&x)[i]; }

    ON_3dVector operator-() const { return {-x, -y, -z}; }
    ON_3dVector operator+(const ON_3dVector& v) const { return {x + v.x, y + v.y, z + v.z}; }
    ON_3dVector operator-(const ON_3dVector& v) const { return {x - v.x, y - v.y, z - v.z}; }
    ON_3dVector operator*(double s) const { return {x * s, y * s, z * s}; }
    ON_3dVector operator/(double s) const { return {x / s, y / s, z / s}; }
    double operator*(const ON_3dVector& v) const { return x * v.x + y * v.y + z * v.z; }
    ON_3dVector& operator+=(const ON_3dVector& v);
    ON_3dVector& operator-=(const ON_3dVector& v);
    ON_3dVector& operator*=(double s);
    bool operator==(const ON_3dVector& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const ON_3dVector& v) const { return !(*this == v); }

    double Length() const;
    double LengthSquared() const { return x * x + y * y + z * z; }
    // Scales to unit length; false (and unchanged) for a zero or invalid vector.
    bool Unitize();
    bool IsUnitVector() const;
    bool IsZero() const { return x == 0.0 && y == 0.0 && z == 0.0; }
    bool IsValid() const;
    void Reverse() { *this = -*this; }

    // Sets *this to a non-zero vector perpendicular to v (for v = +z the
    // result is +x); false when v is zero.
    bool PerpendicularTo(const ON_3dVector& v);
    // Unit normal of the triangle p1 p2 p3 (counter-clockwise side); a
    // degenerate triangle leaves the zero vector and returns false.
    bool PerpendicularTo(const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3);

    // Linear part of the transformation only.
    void Transform(const ON_Xform& xform);
    void Rotate(double angle, const ON_3dVector& axis);
};

inline ON_3dVector operator*(double s, const ON_3dVector& v)
{
    return v * s;
}

double ON_DotProduct(const ON_3dVector& a, const ON_3dVector& b);
ON_3dVector ON_CrossProduct(const ON_3dVector& a, const ON_3dVector& b);
