/*
 * Builds a cubic B-spline through fit points. The constructor drops consecutive duplicates, gives
 * each point its share of the total chord length as a parameter, and turns the end tangents into
 * derivatives, estimating any that is missing. solve then makes clamped knots from the parameters
 * and solves one banded system for the control points. Any failure leaves the control points
 * empty, so isValid is false.
 */
#include "ArxFitSpline.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

bool isFinite(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The four cubic basis functions that do not vanish at u, those of control
// points span - 3 .. span.
std::array<double, 4> basis(const AcGeDoubleArray& knots, int span, double u)
{
    // Cox–de Boor recursion in triangular form: each pass j raises n by one degree, and a zero
    // denominator from repeated knots contributes 0 instead of dividing.
    std::array<double, 4> n{1.0, 0.0, 0.0, 0.0};
    std::array<double, 4> left{};
    std::array<double, 4> right{};
    for (int j = 1; j <= ArxFitSpline::kDegree; ++j) {
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            const double denominator = right[r + 1] + left[j - r];
            const double temp = denominator != 0.0 ? n[r] / denominator : 0.0;
            n[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        n[j] = saved;
    }
    return n;
}

} // namespace

ArxFitSpline::ArxFitSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
                           const AcGeVector3d& endTangent)
{
    std::vector<AcGePoint3d> points;
    for (const AcGePoint3d& p : fitPoints) {
        // One non-finite point abandons the curve; a point at zero distance from the last kept one
        // is dropped.
        if (!isFinite(p))
            return;
        if (points.empty() || points.back().distanceTo(p) > 0.0)
            points.push_back(p);
    }
    if (points.size() < 2)
        return;
    std::vector<double> params{0.0};
    for (std::size_t i = 1; i < points.size(); ++i)
        params.push_back(params.back() + points[i - 1].distanceTo(points[i]));
    const double chord = params.back();
    if (!std::isfinite(chord))
        return;
    for (double& t : params)
        t /= chord;
    params.back() = 1.0;

    AcGeVector3d start;
    AcGeVector3d end;
    estimateEndTangents(points, start, end);
    const auto derivative = [chord](const AcGeVector3d& given, const AcGeVector3d& estimate) {
        const double length = given.length();
        // A given tangent counts only with a positive, finite length, and only its direction is
        // kept; either way the total chord sets the magnitude.
        return (length > 0.0 && std::isfinite(length) ? given * (1.0 / length) : estimate) * chord;
    };
    solve(points, params, derivative(startTangent, start), derivative(endTangent, end));
}

void ArxFitSpline::estimateEndTangents(const std::vector<AcGePoint3d>& points, AcGeVector3d& start,
                                       AcGeVector3d& end)
{
    const int n = static_cast<int>(points.size());
    if (n == 2) {
        start = end = (points[1] - points[0]) * (1.0 / points[0].distanceTo(points[1]));
        return;
    }
    // q[k + 1] is the step into point k; the steps before the first and after
    // the last point are extrapolated.
    std::vector<AcGeVector3d> q(static_cast<std::size_t>(n + 3));
    for (int k = 1; k < n; ++k)
        q[k + 1] = points[k] - points[k - 1];
    // The order matters: q[1] comes from real steps, while q[n+2] and q[0] come from the steps
    // extrapolated just before them.
    q[1] = q[2] * 2.0 - q[3];
    q[n + 1] = q[n] * 2.0 - q[n - 1];
    q[n + 2] = q[n + 1] * 2.0 - q[n];
    q[0] = q[1] * 2.0 - q[2];
    const auto tangentAt = [&q](int k) {
        const double before = q[k].crossProduct(q[k + 1]).length();
        const double after = q[k + 2].crossProduct(q[k + 3]).length();
        // Blends the steps into and out of point k, with the out step weighted by the cross
        // product of the two steps before; when both weights are 0, as on a straight run, each
        // step counts half.
        const double alpha = before + after > 0.0 ? before / (before + after) : 0.5;
        const AcGeVector3d v = q[k + 1] * (1.0 - alpha) + q[k + 2] * alpha;
        const double length = v.length();
        return length > 0.0 ? v * (1.0 / length) : v;
    };
    start = tangentAt(0);
    end = tangentAt(n - 1);
}

void ArxFitSpline::solve(const std::vector<AcGePoint3d>& points, const std::vector<double>& params,
                         const AcGeVector3d& startDerivative, const AcGeVector3d& endDerivative)
{
    const int m = static_cast<int>(points.size());
    const int count = m + 2;
    AcGeDoubleArray knots;
    // Four 0s, the inner parameters, then four 1s make m + 6 knots for m + 2 control points;
    // parameters 0, 3/7, 1 give 0,0,0,0,3/7,1,1,1,1.
    for (int i = 0; i <= kDegree; ++i)
        knots.append(0.0);
    for (int i = 1; i + 1 < m; ++i)
        knots.append(params[i]);
    for (int i = 0; i <= kDegree; ++i)
        knots.append(1.0);

    // Row r holds the coefficients of control points r - 3 .. r + 3; the
    // system is banded, and elimination without exchanges keeps it so.
    constexpr int kBand = kDegree;
    constexpr int kWidth = 2 * kBand + 1;
    std::vector<std::array<double, kWidth>> rows(static_cast<std::size_t>(count));
    std::vector<AcGeVector3d> rhs(static_cast<std::size_t>(count));
    const auto at = [&rows](int r, int c) -> double& { return rows[r][c - r + kBand]; };
    const auto interpolate = [&](int r, int k) {
        const double u = params[k];
        int span = kDegree;
        // Stops at count - 1 so that u = 1 falls in the last span instead of past the knots.
        while (span < count - 1 && u >= knots[span + 1])
            ++span;
        const std::array<double, 4> n = basis(knots, span, u);
        for (int j = 0; j <= kDegree; ++j)
            if (n[j] != 0.0)
                at(r, span - kDegree + j) = n[j];
        rhs[r] = points[k] - AcGePoint3d::kOrigin;
    };
    interpolate(0, 0);
    // A clamped cubic's derivative at 0 is 3 / knots[4] times (P1 - P0), so this row asks P1 - P0
    // to equal the derivative times knots[4] / 3; row m does the same at the end with the last
    // inner knot.
    at(1, 0) = -1.0;
    at(1, 1) = 1.0;
    rhs[1] = startDerivative * (knots[kDegree + 1] / kDegree);
    for (int k = 1; k + 1 < m; ++k)
        interpolate(k + 1, k);
    at(m, m) = -1.0;
    at(m, m + 1) = 1.0;
    rhs[m] = endDerivative * ((1.0 - knots[count - 1]) / kDegree);
    interpolate(m + 1, m - 1);

    for (int c = 0; c < count; ++c) {
        const double pivot = at(c, c);
        // A tiny, zero or NaN pivot abandons the solve before any control point is kept.
        if (!(std::abs(pivot) > 1e-300))
            return;
        for (int r = c + 1; r < count && r <= c + kBand; ++r) {
            const double f = at(r, c) / pivot;
            if (f == 0.0)
                continue;
            for (int j = c; j < count && j <= c + kBand; ++j)
                at(r, j) -= f * at(c, j);
            rhs[r] = rhs[r] - rhs[c] * f;
        }
    }
    std::vector<AcGeVector3d> solution(static_cast<std::size_t>(count));
    for (int r = count - 1; r >= 0; --r) {
        AcGeVector3d v = rhs[r];
        for (int j = r + 1; j < count && j <= r + kBand; ++j)
            v = v - solution[j] * at(r, j);
        solution[r] = v * (1.0 / at(r, r));
    }
    for (const AcGeVector3d& v : solution) {
        const AcGePoint3d p = AcGePoint3d::kOrigin + v;
        // A non-finite control point discards those already appended, keeping the curve invalid.
        if (!isFinite(p)) {
            m_controlPoints.setLogicalLength(0);
            return;
        }
        m_controlPoints.append(p);
    }
    m_knots = knots;
}
