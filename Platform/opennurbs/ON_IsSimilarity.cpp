/*
 * Tests a 4x4 transform by requiring an affine bottom row and then checking that the columns of
 * its normalized 3x3 part are mutually orthogonal and of equal length.
 */
#include "ON_IsSimilarity.h"

#include "ON_Defines.h"
#include "ON_Xform.h"

#include <cmath>

bool ON_IsSimilarity(const ON_Xform& xform)
{
    const double(*m)[4] = xform.m_xform;
    // The bottom row must be (0, 0, 0, w) with w nonzero, and w is divided out below.
    if (m[3][0] != 0.0 || m[3][1] != 0.0 || m[3][2] != 0.0 || !(m[3][3] != 0.0) || !xform.IsValid())
        return false;
    // The columns of the linear part must be orthogonal and of one length.
    double col[3][3];
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            col[c][r] = m[r][c] / m[3][3];
    }
    auto dot = [&](int a, int b) {
        return col[a][0] * col[b][0] + col[a][1] * col[b][1] + col[a][2] * col[b][2];
    };
    const double scale2 = dot(0, 0);
    if (!(scale2 > 0.0))
        return false;
    // The tolerance scales with the squared length. A uniform scale of 2 gives 4 on every diagonal
    // and passes, while scales (1, 2, 1) give 4 against 1 and fail.
    const double tol = ON_SQRT_EPSILON * scale2;
    return std::fabs(dot(1, 1) - scale2) <= tol && std::fabs(dot(2, 2) - scale2) <= tol &&
           std::fabs(dot(0, 1)) <= tol && std::fabs(dot(0, 2)) <= tol && std::fabs(dot(1, 2)) <= tol;
}
