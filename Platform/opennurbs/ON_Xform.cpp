/*
 * Builds and applies 4x4 transforms stored row-major in m_xform. Every setter starts from Zero or
 * Identity, or assigns the whole matrix, so it fully replaces the previous contents. Composition
 * is a plain matrix product in which a * b applies b first. ChangeBasis builds two frame matrices,
 * inverts one with Invert and multiplies them. Vectors skip the last column and row, so
 * translation never moves them.
 */
#include "ON_Xform.h"

#include "ON_Defines.h"

#include <cmath>
#include <cstring>
#include <utility>

ON_Xform::ON_Xform()
{
    Zero();
}

ON_Xform::ON_Xform(double d)
{
    Diagonal(d);
}

ON_Xform::ON_Xform(const double m[4][4])
{
    std::memcpy(m_xform, m, sizeof(m_xform));
}

void ON_Xform::Zero()
{
    std::memset(m_xform, 0, sizeof(m_xform));
    // Zero leaves m_xform[3][3] at 1, so it is not the all-zero matrix, and the scale setters
    // built on it stay affine.
    m_xform[3][3] = 1.0;
}

void ON_Xform::Identity()
{
    Diagonal(1.0);
}

void ON_Xform::Diagonal(double d)
{
    // Gives diag(d, d, d, 1), because Scale keeps the 1 that Zero put in the corner.
    Scale(d, d, d);
}

void ON_Xform::Scale(double x_scale, double y_scale, double z_scale)
{
    Zero();
    m_xform[0][0] = x_scale;
    m_xform[1][1] = y_scale;
    m_xform[2][2] = z_scale;
}

void ON_Xform::Scale(const ON_3dVector& scale)
{
    Scale(scale.x, scale.y, scale.z);
}

void ON_Xform::Scale(const ON_3dPoint& fixed_point, double scale)
{
    Scale(scale, scale, scale);
    // Example: scale 2 about (1,0,0) sets m[0][3] = -1, so x' = 2x - 1, and x = 1 stays put.
    for (int i = 0; i < 3; ++i)
        m_xform[i][3] = (1.0 - scale) * fixed_point[i];
}

void ON_Xform::Translation(double dx, double dy, double dz)
{
    Identity();
    m_xform[0][3] = dx;
    m_xform[1][3] = dy;
    m_xform[2][3] = dz;
}

void ON_Xform::Translation(const ON_3dVector& delta)
{
    Translation(delta.x, delta.y, delta.z);
}

void ON_Xform::Rotation(double sin_angle, double cos_angle, ON_3dVector axis, const ON_3dPoint& center)
{
    Identity();
    // When Unitize fails, the identity set just above is what remains.
    if (!axis.Unitize())
        return;
    const double s = sin_angle, c = cos_angle, t = 1.0 - cos_angle;
    const double x = axis.x, y = axis.y, z = axis.z;
    // Rodrigues' rotation formula.
    const double r[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                            {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                            {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m_xform[i][j] = r[i][j];
        // The last column is center - R*center, so center maps to itself. Example: 90 degrees
        // about z through (1,0,0) gives R(1,0,0) = (0,1,0) and a column of (1,-1,0), which sends
        // (1,0,0) back to (1,0,0).
        m_xform[i][3] = center[i] - (r[i][0] * center.x + r[i][1] * center.y + r[i][2] * center.z);
    }
}

void ON_Xform::Rotation(double angle, const ON_3dVector& axis, const ON_3dPoint& center)
{
    Rotation(std::sin(angle), std::cos(angle), axis, center);
}

bool ON_Xform::ChangeBasis(const ON_3dPoint& P0, const ON_3dVector& X0, const ON_3dVector& Y0,
                           const ON_3dVector& Z0, const ON_3dPoint& P1, const ON_3dVector& X1,
                           const ON_3dVector& Y1, const ON_3dVector& Z1)
{
    // world <- frame 1, then frame 0 <- world.
    ON_Xform from1;
    from1.Identity();
    ON_Xform to0;
    to0.Identity();
    for (int i = 0; i < 3; ++i) {
        from1.m_xform[i][0] = X1[i];
        from1.m_xform[i][1] = Y1[i];
        from1.m_xform[i][2] = Z1[i];
        from1.m_xform[i][3] = P1[i];
        to0.m_xform[i][0] = X0[i];
        to0.m_xform[i][1] = Y0[i];
        to0.m_xform[i][2] = Z0[i];
        to0.m_xform[i][3] = P0[i];
    }
    // On failure *this is untouched, since only to0 has changed.
    if (!to0.Invert())
        return false;
    *this = to0 * from1;
    return true;
}

ON_Xform ON_Xform::operator*(const ON_Xform& rhs) const
{
    // r starts from Zero, but the loop overwrites all 16 entries.
    ON_Xform r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m_xform[i][j] = m_xform[i][0] * rhs.m_xform[0][j] + m_xform[i][1] * rhs.m_xform[1][j] +
                              m_xform[i][2] * rhs.m_xform[2][j] + m_xform[i][3] * rhs.m_xform[3][j];
    return r;
}

ON_3dPoint ON_Xform::operator*(const ON_3dPoint& p) const
{
    return ON_3dPoint(*this * ON_4dPoint(p));
}

ON_4dPoint ON_Xform::operator*(const ON_4dPoint& p) const
{
    double r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = m_xform[i][0] * p.x + m_xform[i][1] * p.y + m_xform[i][2] * p.z + m_xform[i][3] * p.w;
    return {r[0], r[1], r[2], r[3]};
}

ON_3dVector ON_Xform::operator*(const ON_3dVector& v) const
{
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = m_xform[i][0] * v.x + m_xform[i][1] * v.y + m_xform[i][2] * v.z;
    return {r[0], r[1], r[2]};
}

bool ON_Xform::operator==(const ON_Xform& other) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m_xform[i][j] != other.m_xform[i][j])
                return false;
    return true;
}

bool ON_Xform::Invert()
{
    // Gauss-Jordan elimination with partial pivoting.
    double a[4][8];
    // Builds the augmented matrix [M | I]; once the left half is reduced to I, the right half
    // holds the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m_xform[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Takes the largest magnitude at or below row c as the pivot, which limits rounding error.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        // The negated test also rejects a NaN pivot. Because all work is done on the copy a,
        // m_xform is unchanged on failure.
        if (!(std::fabs(a[pivot][c]) > 0.0) || !std::isfinite(a[pivot][c]))
            return false;
        std::swap(a[pivot], a[c]);
        const double inv = 1.0 / a[c][c];
        // Scales the pivot row so the pivot becomes 1; that row is then subtracted from every
        // other row to clear column c.
        for (double& e : a[c])
            e *= inv;
        for (int r = 0; r < 4; ++r) {
            // Rows whose entry in column c is already zero need no elimination.
            if (r == c || a[r][c] == 0.0)
                continue;
            const double f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m_xform[i][j] = a[i][j + 4];
    return true;
}

void ON_Xform::Transpose()
{
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            std::swap(m_xform[i][j], m_xform[j][i]);
}

bool ON_Xform::IsIdentity(double zero_tolerance) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!(std::fabs(m_xform[i][j] - (i == j ? 1.0 : 0.0)) <= zero_tolerance))
                return false;
    return true;
}

bool ON_Xform::IsValid() const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!ON_IsValid(m_xform[i][j]))
                return false;
    return true;
}
