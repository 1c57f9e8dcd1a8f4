#pragma once

class ON_3dVector;
class ON_Xform;

// Single-precision vector: mesh normals are stored this way.
class ON_3fVector
{
  public:
    float x, y, z;

    ON_3fVector() = default;
    ON_3fVector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    ON_3fVector(const ON_3dVector& v);

    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }
    bool operator==(const ON_3fVector& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const ON_3fVector& v) const { return !(*this == v); }

    double Length() const;
    bool Unitize();
    // Linear part of the transformation only.
    void Transform(const ON_Xform& xform);
};
