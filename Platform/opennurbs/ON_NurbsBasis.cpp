/*
 * Implements the knot-vector arithmetic, basis evaluation and control-vertex packing that NURBS
 * curves and surfaces share. ON_NurbsSpanIndex finds a span, and its result added to the knot
 * pointer is what ON_EvaluateNurbsBasisDerivatives receives, so the evaluator sees only the
 * 2*(order-1) knots around that span. A control vertex is a flat run of dim doubles followed, when
 * rational, by a weight; rational CVs hold homogeneous values, with the coordinates already
 * multiplied by the weight. ON_GrowDoubleBuffer treats a zero capacity as memory it must neither
 * copy from nor free.
 */
#include "ON_NurbsBasis.h"

#include "ON_3dPoint.h"
#include "ON_4dPoint.h"
#include "ON_Defines.h"
#include "ON_ScratchBuffer.h"

#include <cstring>

#include <algorithm>
#include <vector>

int ON_NurbsSpanIndex(int order, int cv_count, const double* knot, double t, int side)
{
    if (order < 2 || cv_count < order || !knot)
        return -1;
    // lo and hi are the knot indices of the domain ends, and the result is j - lo, where knot[j]
    // starts the span. Example: order 3, cv_count 4, knots {0,0,1,2,2}: lo is 1 and hi is 3. t = 2
    // gives j 2 and span 1. t = 1 gives span 0 with side < 0 and span 1 otherwise.
    const int lo = order - 2;
    const int hi = cv_count - 1;
    if (!(knot[lo] < knot[hi]))
        return -1;
    int j;
    // At or past the end, j walks back over knots equal to the end knot, so the last span of
    // nonzero length is chosen. At or before the start, j walks forward over repeated start knots.
    if (t >= knot[hi]) {
        j = hi - 1;
        while (j > lo && knot[j] == knot[hi])
            --j;
    } else if (t <= knot[lo]) {
        j = lo;
        while (j < hi - 1 && knot[j] == knot[j + 1])
            ++j;
    } else {
        // upper_bound returns the first knot above t, so j is the last knot <= t. Here t lies
        // strictly inside the domain, so lo <= j < hi.
        j = int(std::upper_bound(knot + lo, knot + hi + 1, t) - knot) - 1;
        if (side < 0 && t == knot[j] && j > lo) {
            // Step back to the span that ends at t.
            --j;
            while (j > lo && knot[j] == knot[j + 1])
                --j;
        }
    }
    return j - lo;
}

bool ON_EvaluateNurbsBasisDerivatives(int order, const double* span_knot, double t, int der_count, double* N)
{
    const int p = order - 1;
    // Local knots: L[p-1] .. L[p] bound the span, L[0] .. L[2p-1] shape it.
    const double* L = span_knot;
    if (p < 1 || !(L[p - 1] < L[p]))
        return false;
    // Derivatives above degree p are identically zero, so only rows up to n are computed and rows
    // n+1..der_count are filled with zeros. N must hold (der_count+1)*order doubles.
    const int n = std::min(der_count, p);
    // ndu holds basis values (upper triangle) and knot differences (lower).
    ON_ScratchBuffer work(size_t(order) * order + 4 * size_t(order));
    double* ndu = work.data();
    double* left = ndu + size_t(order) * order;
    double* right = left + order;
    double* a = right + order; // two rows of order values
    auto NDU = [&](int r, int c) -> double& { return ndu[size_t(r) * order + c]; };
    NDU(0, 0) = 1.0;
    // left[j] and right[j] are the distances from t to the knots j places left and right of the
    // span. Example: order 2, L = {0,1}, t = 0.25 gives left[1] 0.25 and right[1] 0.75, and N ends
    // as {0.75, 0.25}.
    for (int j = 1; j <= p; ++j) {
        left[j] = t - L[p - j];
        right[j] = L[p - 1 + j] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            NDU(j, r) = right[r + 1] + left[j - r];
            const double temp = NDU(r, j - 1) / NDU(j, r);
            NDU(r, j) = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        NDU(j, j) = saved;
    }
    for (int j = 0; j <= p; ++j)
        N[j] = NDU(j, p);
    for (int k = n + 1; k <= der_count; ++k)
        std::fill(N + size_t(k) * order, N + size_t(k + 1) * order, 0.0);
    if (n == 0)
        return true;
    // Derivatives as differences of lower-degree basis functions.
    for (int r = 0; r <= p; ++r) {
        // a0 and a1 hold the coefficient rows for derivatives k-1 and k. Swapping the pointers
        // reuses the two rows without copying.
        double* a0 = a;
        double* a1 = a + order;
        a0[0] = 1.0;
        for (int k = 1; k <= n; ++k) {
            double d = 0.0;
            const int rk = r - k;
            const int pk = p - k;
            if (r >= k) {
                a1[0] = a0[0] / NDU(pk + 1, rk);
                d = a1[0] * NDU(rk, pk);
            }
            // j1 and j2 clip the inner sum to the degree p-k basis functions that are nonzero on
            // this span.
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a1[j] = (a0[j] - a0[j - 1]) / NDU(pk + 1, rk + j);
                d += a1[j] * NDU(rk + j, pk);
            }
            if (r <= pk) {
                a1[k] = -a0[k - 1] / NDU(pk + 1, r);
                d += a1[k] * NDU(r, pk);
            }
            N[size_t(k) * order + r] = d;
            std::swap(a0, a1);
        }
    }
    // The recurrence leaves out the factor p!/(p-k)!, so row k is multiplied here by
    // p(p-1)...(p-k+1).
    double factor = p;
    for (int k = 1; k <= n; ++k) {
        for (int j = 0; j <= p; ++j)
            N[size_t(k) * order + j] *= factor;
        factor *= (p - k);
    }
    return true;
}

bool ON_MakeClampedUniformKnotVector(int order, int cv_count, double* knot, double delta)
{
    if (order < 2 || cv_count < order || !knot || !(delta > 0.0))
        return false;
    const int knot_count = ON_KnotCount(order, cv_count);
    for (int i = 0; i < knot_count; ++i) {
        // Example: order 3, cv_count 5, delta 1 gives knots {0,0,1,2,3,3}. The clamp repeats the
        // first and last values order-1 times.
        const int k = std::clamp(i - (order - 2), 0, cv_count - order + 1);
        knot[i] = k * delta;
    }
    return true;
}

int ON_KnotMultiplicity(int order, int cv_count, const double* knot, int i)
{
    const int knot_count = ON_KnotCount(order, cv_count);
    if (!knot || i < 0 || i >= knot_count)
        return 0;
    // Counts only forward from i, so for an index inside a run it gives the number of knots left
    // in that run.
    int m = 1;
    while (i + m < knot_count && knot[i + m] == knot[i])
        ++m;
    return m;
}

bool ON_IsValidKnotVector(int order, int cv_count, const double* knot)
{
    if (order < 2 || cv_count < order || !knot)
        return false;
    const int knot_count = ON_KnotCount(order, cv_count);
    for (int i = 0; i < knot_count; ++i) {
        if (!ON_IsValid(knot[i]))
            return false;
        if (i + 1 < knot_count && knot[i] > knot[i + 1])
            return false;
        // Equal knots order-1 places apart would form a run of order copies, so multiplicity is
        // held to at most order-1.
        if (i + order - 1 < knot_count && !(knot[i] < knot[i + order - 1]))
            return false;
    }
    // The first span and the last span must both be nonempty.
    return knot[order - 2] < knot[order - 1] && knot[cv_count - 2] < knot[cv_count - 1];
}

bool ON_GrowDoubleBuffer(double*& buffer, int& capacity, int needed)
{
    // Far beyond any real curve or surface; keeps index arithmetic in int.
    constexpr int kMaxDoubles = 1 << 28;
    if (needed < 0 || needed > kMaxDoubles)
        return false;
    if (needed <= capacity)
        return true;
    // The new buffer starts as zeros. Old contents are copied, and the old memory freed, only when
    // capacity is positive, so from capacity 0 the grown buffer is all zero.
    double* grown = new double[size_t(needed)]();
    if (buffer && capacity > 0)
        std::memcpy(grown, buffer, sizeof(double) * size_t(capacity));
    if (capacity > 0)
        delete[] buffer;
    buffer = grown;
    capacity = needed;
    return true;
}

void ON_SetControlVertex(double* cv, int dim, bool rational, const ON_3dPoint& point)
{
    for (int k = 0; k < dim; ++k)
        cv[k] = k < 3 ? point[k] : 0.0;
    if (rational)
        cv[dim] = 1.0;
}

bool ON_SetControlVertex(double* cv, int dim, bool rational, const ON_4dPoint& point)
{
    if (!rational && point.w == 0.0)
        return false;
    // A non-rational CV stores the Euclidean point x/w, while a rational CV stores the homogeneous
    // values unchanged.
    const double scale = rational ? 1.0 : 1.0 / point.w;
    for (int k = 0; k < dim; ++k)
        cv[k] = k < 3 ? point[k] * scale : 0.0;
    if (rational)
        cv[dim] = point.w;
    return true;
}

bool ON_GetControlVertex(const double* cv, int dim, bool rational, ON_3dPoint& point)
{
    const double w = rational ? cv[dim] : 1.0;
    if (w == 0.0)
        return false;
    for (int k = 0; k < 3; ++k)
        point[k] = k < dim ? cv[k] / w : 0.0;
    return true;
}

void ON_GetControlVertex(const double* cv, int dim, bool rational, ON_4dPoint& point)
{
    for (int k = 0; k < 3; ++k)
        point[k] = k < dim ? cv[k] : 0.0;
    point.w = rational ? cv[dim] : 1.0;
}

void ON_SetControlVertexWeight(double* cv, int dim, double weight)
{
    // Multiplying the coordinates by new/old weight leaves cv[k]/cv[dim] unchanged. Example: with
    // dim 2, {2,4,2} is the point (1,2); setting weight 4 gives {4,8,4}, which is still (1,2).
    const double scale = weight / cv[dim];
    for (int k = 0; k < dim; ++k)
        cv[k] *= scale;
    cv[dim] = weight;
}
