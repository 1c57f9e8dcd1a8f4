/*
 * Implements 4 x 4 homogeneous transforms stored in entry. Each builder resets to the identity
 * before filling its entries. The product is a plain triple loop, points are transformed with the
 * translation and vectors without it, and one test accepts similarity transforms. scale and
 * isMirroring read only the upper-left 3 x 3 columns, so they describe the matrix only once
 * isUniScaledOrtho has accepted it.
 */
#include "AcGeMatrix3d.h"

#include <cmath>

AcGeMatrix3d::AcGeMatrix3d()
{
    setToIdentity();
}

AcGeMatrix3d& AcGeMatrix3d::setToIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            entry[r][c] = r == c ? 1.0 : 0.0;
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& vector)
{
    setToIdentity();
    entry[0][3] = vector.x;
    entry[1][3] = vector.y;
    entry[2][3] = vector.z;
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& other) const
{
    // The product starts as the identity, but every entry is overwritten below.
    AcGeMatrix3d product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += entry[r][k] * other.entry[k][c];
            product.entry[r][c] = sum;
        }
    return product;
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const
{
    // Any non-finite entry rejects the matrix at once.
    for (const double(&row)[4] : entry)
        for (double value : row)
            if (!std::isfinite(value))
                return false;
    // The last row must be (0, 0, 0, 1) within the vector tolerance, which rules out projection.
    const double lastRow[4] = {entry[3][0], entry[3][1], entry[3][2], entry[3][3] - 1.0};
    for (double value : lastRow)
        if (!(std::abs(value) <= tol.equalVector()))
            return false;
    AcGeVector3d columns[3];
    for (int c = 0; c < 3; ++c)
        columns[c] = AcGeVector3d(entry[0][c], entry[1][c], entry[2][c]);
    // scale is the squared length of the first column: a uniform factor of 2 gives 4. A column not
    // longer than the tolerance counts as a collapse.
    const double scale = columns[0].dotProduct(columns[0]);
    if (!std::isfinite(scale) || scale <= tol.equalVector() * tol.equalVector())
        return false;
    // The columns must be pairwise orthogonal and of one length, relative to that length.
    const double limit = tol.equalVector() * scale;
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) {
            const double expected = i == j ? scale : 0.0;
            if (!(std::abs(columns[i].dotProduct(columns[j]) - expected) <= limit))
                return false;
        }
    return true;
}

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p)
{
    const auto row = [&](int r) {
        return m.entry[r][0] * p.x + m.entry[r][1] * p.y + m.entry[r][2] * p.z + m.entry[r][3];
    };
    return {row(0), row(1), row(2)};
}

AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
    const auto row = [&](int r) { return m.entry[r][0] * v.x + m.entry[r][1] * v.y + m.entry[r][2] * v.z; };
    return {row(0), row(1), row(2)};
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    // Rodrigues' formula about the unit axis, then the centre kept in place.
    const double length = axis.length();
    // A zero axis falls back to the z axis instead of dividing by zero.
    const AcGeVector3d u = length > 0.0 ? axis * (1.0 / length) : AcGeVector3d::kZAxis;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    setToIdentity();
    const double at[3] = {center.x, center.y, center.z};
    const double r[3][3] = {{t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y},
                            {t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x},
                            {t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            entry[i][j] = r[i][j];
        // The translation column is centre − R·centre, so the centre maps to itself. A turn of pi
        // about z through (1, 0, 0) gives R·centre = (−1, 0, 0) and a translation of (2, 0, 0).
        entry[i][3] = at[i] - (r[i][0] * at[0] + r[i][1] * at[1] + r[i][2] * at[2]);
    }
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis)
{
    setToIdentity();
    const AcGeVector3d* axes[3] = {&xAxis, &yAxis, &zAxis};
    // Each axis becomes a column, so (1, 0, 0) maps to origin + xAxis. The axes are used as given,
    // without normalising.
    for (int c = 0; c < 3; ++c) {
        entry[0][c] = axes[c]->x;
        entry[1][c] = axes[c]->y;
        entry[2][c] = axes[c]->z;
    }
    entry[0][3] = origin.x;
    entry[1][3] = origin.y;
    entry[2][3] = origin.z;
    return *this;
}

double AcGeMatrix3d::scale() const
{
    // The length of the first column: a uniform factor of 3 gives 3.
    return AcGeVector3d(entry[0][0], entry[1][0], entry[2][0]).length();
}

bool AcGeMatrix3d::isMirroring() const
{
    const AcGeVector3d x(entry[0][0], entry[1][0], entry[2][0]);
    const AcGeVector3d y(entry[0][1], entry[1][1], entry[2][1]);
    const AcGeVector3d z(entry[0][2], entry[1][2], entry[2][2]);
    // A negative triple product of the columns means a reflection. The diagonal (1, 1, −1) gives
    // −1.
    return x.crossProduct(y).dotProduct(z) < 0.0;
}
