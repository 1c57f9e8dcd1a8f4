#pragma once

#include "ON_3dPoint.h"
#include "ON_3dVector.h"
#include "ON_4dPoint.h"

// A 4x4 transformation, row-major m_xform[row][column], acting on column
// vectors: the translation is in the last column. The default constructor
// leaves all entries zero except m_xform[3][3] = 1; callers set it up with
// the member setters below.
class ON_Xform
{
  public:
    double m_xform[4][4];

    ON_Xform();
    // Diagonal (d, d, d, 1).
    explicit ON_Xform(double d);
    explicit ON_Xform(const double m[4][4]);

    double* operator[](int i) { return m_xform[i]; }
    const double* operator[](int i) const { return m_xform[i]; }

    void Zero();
    void Identity();
    void Diagonal(double d);
    void Scale(double x_scale, double y_scale, double z_scale);
    void Scale(const ON_3dVector& scale);
    // Uniform scale about fixed_point.
    void Scale(const ON_3dPoint& fixed_point, double scale);
    void Translation(double dx, double dy, double dz);
    void Translation(const ON_3dVector& delta);
    // Right-handed rotation about the line through center along axis.
    void Rotation(double sin_angle, double cos_angle, ON_3dVector axis, const ON_3dPoint& center);
    void Rotation(double angle, const ON_3dVector& axis, const ON_3dPoint& center);
    // Maps coordinates relative to the frame (P1, X1, Y1, Z1) into coordinates
    // relative to (P0, X0, Y0, Z0); false when frame 0 is singular.
    bool ChangeBasis(const ON_3dPoint& P0, const ON_3dVector& X0, const ON_3dVector& Y0,
                     const ON_3dVector& Z0, const ON_3dPoint& P1, const ON_3dVector& X1,
                     const ON_3dVector& Y1, const ON_3dVector& Z1);

    ON_Xform operator*(const ON_Xform& rhs) const;
    // Points are divided by w; vectors use the upper-left 3x3 block only.
    ON_3dPoint operator*(const ON_3dPoint& p) const;
    ON_4dPoint operator*(const ON_4dPoint& p) const;
    ON_3dVector operator*(const ON_3dVector& v) const;
    bool operator==(const ON_Xform& other) const;
    bool operator!=(const ON_Xform& other) const { return !(*this == other); }

    // Inverts in place; false (and unchanged) for a singular matrix.
    bool Invert();
    void Transpose();
    bool IsIdentity(double zero_tolerance = 0.0) const;
    bool IsValid() const;
};
