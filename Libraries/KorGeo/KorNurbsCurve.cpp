#include "KorNurbsCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ON_NurbsBasis.h"

namespace {

// Knots of an interpolating curve with point i at parameter i * delta: the
// clamped ends and, between them, averages of degree consecutive parameters.
void SetAveragedKnots(ON_NurbsCurve& curve, int pointCount, double delta)
{
    const int degree = curve.Degree();
    const double last = (pointCount - 1) * delta;
    for (int k = 0; k < curve.KnotCount(); ++k) {
        // k is the index in the toolkit's knot vector, without the first of
        // the full vector; u is the index in the full vector.
        const int u = k + 1;
        double knot = 0.0;
        if (u >= pointCount)
            knot = last;
        else if (u > degree)
            knot = delta * ((u - degree) + 0.5 * (degree - 1));
        curve.SetKnot(k, knot);
    }
}

// Solves the banded system of the interpolation: row i holds the basis
// functions at parameter i * delta, right-hand side the points. B-spline
// collocation matrices are totally positive, so elimination without pivoting
// is stable. The solution replaces rhs.
bool SolveCollocation(const ON_NurbsCurve& curve, double delta, std::vector<ON_3dPoint>& rhs)
{
    const int n = curve.CVCount();
    const int order = curve.Order();
    const int p = order - 1;
    const int width = 2 * p + 1;
    std::vector<double> band(size_t(n) * width, 0.0);
    auto at = [&](int row, int col) -> double& { return band[size_t(row) * width + (col - row + p)]; };

    std::vector<double> basis(order);
    for (int i = 0; i < n; ++i) {
        const double t = i * delta;
        const int span = ON_NurbsSpanIndex(order, n, curve.m_knot, t, 0);
        if (span < 0 || span > i || span + p < i)
            return false;
        if (!ON_EvaluateNurbsBasisDerivatives(order, curve.m_knot + span, t, 0, basis.data()))
            return false;
        for (int k = 0; k < order; ++k)
            at(i, span + k) = basis[k];
    }
    for (int i = 0; i < n; ++i) {
        const double pivot = at(i, i);
        if (!(std::fabs(pivot) > 1e-14))
            return false;
        for (int r = i + 1; r <= std::min(n - 1, i + p); ++r) {
            const double factor = at(r, i) / pivot;
            if (factor == 0.0)
                continue;
            for (int c = i; c <= std::min(n - 1, i + p); ++c)
                at(r, c) -= factor * at(i, c);
            rhs[r] = rhs[r] + rhs[i] * -factor;
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        ON_3dPoint x = rhs[i];
        for (int c = i + 1; c <= std::min(n - 1, i + p); ++c)
            x = x + rhs[c] * -at(i, c);
        rhs[i] = x / at(i, i);
    }
    return true;
}

} // namespace

int KorNurbsCurve::Create(ON_NurbsCurve& curve, const ON_3dPointArray& points, int dimension,
                          double knotDelta, int degree)
{
    const int n = points.Count();
    if (n < 2 || degree < 1 || dimension < 1 || dimension > 3 || !(knotDelta > 0.0) ||
        !std::isfinite(knotDelta))
        return 0;
    std::vector<ON_3dPoint> cv(points.Array(), points.Array() + n);
    for (ON_3dPoint& p : cv) {
        if (!p.IsValid())
            return 0;
        for (int d = dimension; d < 3; ++d)
            p[d] = 0.0;
    }
    const int order = std::min(degree, n - 1) + 1;
    ON_NurbsCurve result;
    if (!result.Create(dimension, false, order, n))
        return 0;
    SetAveragedKnots(result, n, knotDelta);
    if (!SolveCollocation(result, knotDelta, cv))
        return 0;
    for (int i = 0; i < n; ++i) {
        if (!cv[i].IsValid())
            return 0;
        result.SetCV(i, cv[i]);
    }
    curve = std::move(result);
    return 1;
}

void KorNurbsCurve::CreatePolylineFromControlPoints(const ON_NurbsCurve& curve, ON_Polyline& polyline)
{
    polyline.Empty();
    polyline.Reserve(size_t(std::max(curve.CVCount(), 0)));
    ON_3dPoint point;
    for (int i = 0; i < curve.CVCount(); ++i) {
        curve.GetCV(i, point);
        polyline.Append(point);
    }
}
