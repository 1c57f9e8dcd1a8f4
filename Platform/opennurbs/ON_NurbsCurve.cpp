/*
 * Implements a NURBS curve that owns a knot array and a packed array of control vertices, each
 * holding dim coordinates plus a homogeneous weight when rational. Evaluation finds the span with
 * ON_NurbsSpanIndex, takes basis values from ON_EvaluateNurbsBasisDerivatives and applies the
 * quotient rule for rational curves. Editing is layered: InsertKnotOnce adds one knot,
 * InsertKnotExact repeats it, and DropBefore and DropAfter cut knots and CVs once a knot has full
 * multiplicity. ClampEnd, Trim, MakeBezierSpans, IncreaseDegree and Append are built from these
 * steps. Write and Read share one chunk layout.
 */
#include "ON_NurbsCurve.h"

#include "ON_BinaryArchive.h"

#include "ON_Defines.h"
#include "ON_NurbsBasis.h"
#include "ON_ScratchBuffer.h"
#include "ON_Xform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <cstring>
#include <limits>
#include <vector>

ON_OBJECT_IMPLEMENT(ON_NurbsCurve, ON_Curve, "4ED7D4DD-E947-11D3-BFE5-0010830122F0");

namespace {

// Counts above this are refused: they cannot come from real geometry and
// would overflow the index arithmetic.
constexpr int kMaxCount = 1 << 26;

// Binomial coefficients for the rational quotient rule (small orders only).
double Binomial(int n, int k)
{
    // Each step multiplies the running product by (n-k+i)/i. Example: Binomial(4,2) gives 3 after
    // the first step and 6 after the second.
    double r = 1.0;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

} // namespace

ON_NurbsCurve::ON_NurbsCurve() = default;

ON_NurbsCurve::ON_NurbsCurve(int dimension, bool bIsRational, int order, int cv_count)
{
    // The result of Create is not checked. With arguments it refuses, Create returns before
    // changing any field.
    Create(dimension, bIsRational, order, cv_count);
}

ON_NurbsCurve::ON_NurbsCurve(const ON_NurbsCurve& src) : ON_Curve(src)
{
    CopyFrom(src);
}

ON_NurbsCurve::ON_NurbsCurve(ON_NurbsCurve&& src) noexcept : ON_Curve(src)
{
    TakeFrom(src);
}

ON_NurbsCurve& ON_NurbsCurve::operator=(const ON_NurbsCurve& src)
{
    if (this != &src) {
        ON_Curve::operator=(src);
        CopyFrom(src);
    }
    return *this;
}

ON_NurbsCurve& ON_NurbsCurve::operator=(ON_NurbsCurve&& src) noexcept
{
    if (this != &src) {
        ON_Curve::operator=(src);
        // This curve's own buffers are released before src's are taken over; otherwise they would
        // be lost.
        Destroy();
        TakeFrom(src);
    }
    return *this;
}

ON_NurbsCurve::~ON_NurbsCurve()
{
    Destroy();
}

void ON_NurbsCurve::CopyFrom(const ON_NurbsCurve& src)
{
    // Buffers only grow, so storage that is already large enough is reused. Each CV is copied
    // through src.CV(i), which follows src's stride, while the copy is packed at stride cv_size.
    const int knot_count = src.KnotCount();
    const int cv_size = src.CVSize();
    m_dim = m_is_rat = m_order = m_cv_count = m_cv_stride = 0;
    ReserveKnotCapacity(knot_count);
    ReserveCVCapacity(src.m_cv_count * cv_size);
    m_dim = src.m_dim;
    m_is_rat = src.m_is_rat;
    m_order = src.m_order;
    m_cv_count = src.m_cv_count;
    m_cv_stride = cv_size;
    if (knot_count > 0)
        std::memcpy(m_knot, src.m_knot, sizeof(double) * size_t(knot_count));
    for (int i = 0; i < m_cv_count; ++i)
        std::memcpy(m_cv + size_t(i) * cv_size, src.CV(i), sizeof(double) * size_t(cv_size));
}

void ON_NurbsCurve::TakeFrom(ON_NurbsCurve& src)
{
    // Buffers and capacities move without copying. src is left with null pointers and zero
    // capacities, so its destructor frees nothing.
    m_dim = std::exchange(src.m_dim, 0);
    m_is_rat = std::exchange(src.m_is_rat, 0);
    m_order = std::exchange(src.m_order, 0);
    m_cv_count = std::exchange(src.m_cv_count, 0);
    m_knot_capacity = std::exchange(src.m_knot_capacity, 0);
    m_knot = std::exchange(src.m_knot, nullptr);
    m_cv_stride = std::exchange(src.m_cv_stride, 0);
    m_cv_capacity = std::exchange(src.m_cv_capacity, 0);
    m_cv = std::exchange(src.m_cv, nullptr);
}

void ON_NurbsCurve::Destroy()
{
    // A zero capacity marks memory the curve does not own.
    if (m_knot_capacity > 0)
        delete[] m_knot;
    if (m_cv_capacity > 0)
        delete[] m_cv;
    m_knot = m_cv = nullptr;
    m_knot_capacity = m_cv_capacity = 0;
    m_dim = m_is_rat = m_order = m_cv_count = m_cv_stride = 0;
}

bool ON_NurbsCurve::ReserveKnotCapacity(int capacity)
{
    return ON_GrowDoubleBuffer(m_knot, m_knot_capacity, capacity);
}

bool ON_NurbsCurve::ReserveCVCapacity(int capacity)
{
    return ON_GrowDoubleBuffer(m_cv, m_cv_capacity, capacity);
}

bool ON_NurbsCurve::Create(int dimension, bool bIsRational, int order, int cv_count)
{
    // Accepted ranges are dimension 1..3, order 2..64, and cv_count from order up to kMaxCount.
    if (dimension < 1 || dimension > 3 || order < 2 || order > 64 || cv_count < order || cv_count > kMaxCount)
        return false;
    const int cv_size = dimension + (bIsRational ? 1 : 0);
    // The test cv_count > kMaxCount / cv_size keeps cv_count * cv_size within int before it is
    // passed on. Example: dimension 3, rational, order 4 and cv_count 10 need 12 knots and 40
    // doubles. No field changes until both buffers are large enough.
    if (!ReserveKnotCapacity(ON_KnotCount(order, cv_count)) || cv_count > kMaxCount / cv_size ||
        !ReserveCVCapacity(cv_count * cv_size))
        return false;
    m_dim = dimension;
    m_is_rat = bIsRational ? 1 : 0;
    m_order = order;
    m_cv_count = cv_count;
    m_cv_stride = cv_size;
    // Buffers may be reused from earlier contents, so knots and CVs are zeroed explicitly.
    std::fill(m_knot, m_knot + ON_KnotCount(order, cv_count), 0.0);
    std::fill(m_cv, m_cv + size_t(cv_count) * cv_size, 0.0);
    return true;
}

bool ON_NurbsCurve::CreateClampedUniformNurbs(int dimension, int order, int point_count,
                                              const ON_3dPoint* point, double knot_delta)
{
    if (!point || dimension < 1 || dimension > 3 || !(knot_delta > 0.0))
        return false;
    if (!Create(dimension, false, order, point_count))
        return false;
    // Create makes the curve non-rational, so each point is stored as is.
    for (int i = 0; i < point_count; ++i)
        SetCV(i, point[i]);
    return MakeClampedUniformKnotVector(knot_delta);
}

int ON_NurbsCurve::KnotCount() const
{
    // Returns 0 for an empty or inconsistent curve, so callers that use it as a length read no
    // knots.
    return m_order >= 2 && m_cv_count >= m_order ? ON_KnotCount(m_order, m_cv_count) : 0;
}

double* ON_NurbsCurve::CV(int i) const
{
    // Returns null for an index outside 0..m_cv_count-1 or when there is no CV array. Callers test
    // the returned pointer instead of the index.
    if (!m_cv || i < 0 || i >= m_cv_count)
        return nullptr;
    return m_cv + size_t(i) * size_t(m_cv_stride);
}

bool ON_NurbsCurve::SetCV(int i, const ON_3dPoint& point)
{
    double* cv = CV(i);
    if (!cv)
        return false;
    // On a rational curve this sets the weight to 1, replacing the old weight.
    ON_SetControlVertex(cv, m_dim, m_is_rat != 0, point);
    return true;
}

bool ON_NurbsCurve::SetCV(int i, const ON_4dPoint& point)
{
    double* cv = CV(i);
    return cv && ON_SetControlVertex(cv, m_dim, m_is_rat != 0, point);
}

bool ON_NurbsCurve::GetCV(int i, ON_3dPoint& point) const
{
    const double* cv = CV(i);
    // Returns false for a zero weight, since the Euclidean point would need a division by zero.
    return cv && ON_GetControlVertex(cv, m_dim, m_is_rat != 0, point);
}

bool ON_NurbsCurve::GetCV(int i, ON_4dPoint& point) const
{
    const double* cv = CV(i);
    if (!cv)
        return false;
    ON_GetControlVertex(cv, m_dim, m_is_rat != 0, point);
    return true;
}

double ON_NurbsCurve::Weight(int i) const
{
    const double* cv = CV(i);
    return cv && m_is_rat ? cv[m_dim] : 1.0;
}

bool ON_NurbsCurve::SetWeight(int i, double weight)
{
    // NaN passes the first test, so isfinite is what rejects it, along with infinities.
    if (!CV(i) || !(weight != 0.0) || !std::isfinite(weight))
        return false;
    // Weight 1 on a non-rational curve needs no change. Any other weight first makes the whole
    // curve rational, with weight 1 everywhere, and then rescales CV i so its Euclidean point
    // stays put.
    if (!m_is_rat) {
        if (weight == 1.0)
            return true;
        MakeRational();
    }
    ON_SetControlVertexWeight(CV(i), m_dim, weight);
    return true;
}

double ON_NurbsCurve::Knot(int i) const
{
    // An index outside the knot array gives ON_UNSET_VALUE.
    return i >= 0 && i < KnotCount() ? m_knot[i] : ON_UNSET_VALUE;
}

bool ON_NurbsCurve::SetKnot(int i, double knot_value)
{
    if (i < 0 || i >= KnotCount())
        return false;
    m_knot[i] = knot_value;
    return true;
}

bool ON_NurbsCurve::MakeClampedUniformKnotVector(double delta)
{
    return ON_MakeClampedUniformKnotVector(m_order, m_cv_count, m_knot, delta);
}

bool ON_NurbsCurve::MakeRational()
{
    if (m_is_rat)
        return true;
    if (m_cv_count < 1)
        return false;
    const int old_size = m_dim;
    const int new_size = m_dim + 1;
    // The wider layout overlaps the old one in place, so the new CVs are built in a temporary
    // vector and copied back. m_cv_stride still holds the old stride while reading. m_is_rat and
    // the stride change only after the buffer is large enough.
    std::vector<double> cv(size_t(m_cv_count) * new_size);
    for (int i = 0; i < m_cv_count; ++i) {
        std::memcpy(&cv[size_t(i) * new_size], m_cv + size_t(i) * m_cv_stride, sizeof(double) * old_size);
        cv[size_t(i) * new_size + m_dim] = 1.0;
    }
    if (!ReserveCVCapacity(m_cv_count * new_size))
        return false;
    std::memcpy(m_cv, cv.data(), sizeof(double) * cv.size());
    m_is_rat = 1;
    m_cv_stride = new_size;
    return true;
}

bool ON_NurbsCurve::MakeNonRational()
{
    if (!m_is_rat)
        return true;
    // Dropping a weight other than 1 would move that CV, so the curve stays rational unless every
    // weight is exactly 1.
    for (int i = 0; i < m_cv_count; ++i) {
        if (CV(i)[m_dim] != 1.0)
            return false;
    }
    // Compaction runs front to back. Destination i*dim never lies past the source at the old
    // stride, so no CV is overwritten before it is read.
    for (int i = 0; i < m_cv_count; ++i)
        std::memmove(m_cv + size_t(i) * m_dim, CV(i), sizeof(double) * m_dim);
    m_is_rat = 0;
    m_cv_stride = m_dim;
    return true;
}

bool ON_NurbsCurve::IsValid(ON_TextLog*) const
{
    if (m_dim < 1 || m_order < 2 || m_cv_count < m_order || !m_cv || !m_knot)
        return false;
    // CVs are packed: the editing operations rely on it.
    if (m_cv_stride != CVSize() ||
        (m_cv_capacity > 0 && size_t(m_cv_count - 1) * m_cv_stride + CVSize() > size_t(m_cv_capacity)) ||
        (m_knot_capacity > 0 && KnotCount() > m_knot_capacity))
        return false;
    if (!ON_IsValidKnotVector(m_order, m_cv_count, m_knot))
        return false;
    // Every stored value, weights included, must pass ON_IsValid, and a rational weight must be
    // nonzero.
    for (int i = 0; i < m_cv_count; ++i) {
        const double* cv = CV(i);
        for (int k = 0; k < CVSize(); ++k) {
            if (!ON_IsValid(cv[k]))
                return false;
        }
        if (m_is_rat && cv[m_dim] == 0.0)
            return false;
    }
    return true;
}

bool ON_NurbsCurve::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    if (m_cv_count < 1 || !boxmin || !boxmax)
        return false;
    // The box covers the CVs' Euclidean positions, their homogeneous values divided by the weight.
    // With bGrowBox false the first CV starts the box; with it true the incoming boxmin and boxmax
    // are only widened. Only m_dim entries are written.
    for (int i = 0; i < m_cv_count; ++i) {
        const double* cv = CV(i);
        const double w = Weight(i);
        for (int k = 0; k < m_dim; ++k) {
            const double x = cv[k] / w;
            const bool first = i == 0 && !bGrowBox;
            boxmin[k] = first ? x : std::min(boxmin[k], x);
            boxmax[k] = first ? x : std::max(boxmax[k], x);
        }
    }
    return true;
}

bool ON_NurbsCurve::Transform(const ON_Xform& xform)
{
    if (m_cv_count < 1)
        return false;
    // A nonzero term in the bottom row makes the new weight depend on position, which a
    // non-rational curve cannot hold, so the curve is made rational first.
    const bool projective =
        xform.m_xform[3][0] != 0.0 || xform.m_xform[3][1] != 0.0 || xform.m_xform[3][2] != 0.0;
    if (projective && !m_is_rat)
        MakeRational();
    for (int i = 0; i < m_cv_count; ++i) {
        ON_4dPoint h;
        GetCV(i, h);
        // Non-rational CVs are transformed as points with w = 1 and divided back by the resulting
        // w. Rational CVs keep the homogeneous result, and its w becomes the new weight.
        if (!m_is_rat)
            h.w = 1.0;
        h = xform * h;
        double* cv = CV(i);
        const int n = std::min(m_dim, 3);
        for (int k = 0; k < n; ++k)
            cv[k] = m_is_rat ? h[k] : h[k] / h.w;
        if (m_is_rat)
            cv[m_dim] = h.w;
    }
    return true;
}

ON_Interval ON_NurbsCurve::Domain() const
{
    if (KnotCount() < 2)
        return ON_Interval();
    return ON_Interval(m_knot[m_order - 2], m_knot[m_cv_count - 1]);
}

bool ON_NurbsCurve::SetDomain(double t0, double t1)
{
    const ON_Interval d = Domain();
    if (!(t0 < t1) || !d.IsIncreasing() || !std::isfinite(t0) || !std::isfinite(t1))
        return false;
    if (d[0] == t0 && d[1] == t1)
        return true;
    // Every knot goes through the same affine map. Example: mapping [0,2] to [10,11] gives scale
    // 0.5, so knot 1 becomes 10.5.
    const double scale = (t1 - t0) / (d[1] - d[0]);
    const int knot_count = KnotCount();
    for (int i = 0; i < knot_count; ++i)
        m_knot[i] = t0 + (m_knot[i] - d[0]) * scale;
    // Keep the ends exact despite rounding.
    m_knot[m_order - 2] = t0;
    m_knot[m_cv_count - 1] = t1;
    return true;
}

bool ON_NurbsCurve::ChangeDimension(int desired_dimension)
{
    if (desired_dimension < 1 || desired_dimension > 3 || m_cv_count < 1)
        return false;
    if (desired_dimension == m_dim)
        return true;
    const int new_size = desired_dimension + (m_is_rat ? 1 : 0);
    // Added coordinates are 0, dropped coordinates are lost, and the weight moves to slot
    // desired_dimension. A temporary vector is used because the stride changes.
    std::vector<double> cv(size_t(m_cv_count) * new_size, 0.0);
    for (int i = 0; i < m_cv_count; ++i) {
        const double* src = CV(i);
        double* dst = &cv[size_t(i) * new_size];
        std::copy(src, src + std::min(m_dim, desired_dimension), dst);
        if (m_is_rat)
            dst[desired_dimension] = src[m_dim];
    }
    if (!ReserveCVCapacity(m_cv_count * new_size))
        return false;
    std::memcpy(m_cv, cv.data(), sizeof(double) * cv.size());
    m_dim = desired_dimension;
    m_cv_stride = new_size;
    return true;
}

int ON_NurbsCurve::SpanCount() const
{
    if (KnotCount() < 2)
        return 0;
    int count = 0;
    // Counts the nonempty spans between the domain ends; repeated knots add none.
    for (int i = m_order - 2; i < m_cv_count - 1; ++i) {
        if (m_knot[i] < m_knot[i + 1])
            ++count;
    }
    return count;
}

bool ON_NurbsCurve::GetSpanVector(double* span_vector) const
{
    if (!span_vector || KnotCount() < 2)
        return false;
    int n = 0;
    // Writes SpanCount()+1 values: the domain start, then each distinct break. Example: order 3,
    // cv_count 5, knots {0,0,1,1,2,2} give {0,1,2}.
    span_vector[n++] = m_knot[m_order - 2];
    for (int i = m_order - 2; i < m_cv_count - 1; ++i) {
        if (m_knot[i] < m_knot[i + 1])
            span_vector[n++] = m_knot[i + 1];
    }
    return true;
}

bool ON_NurbsCurve::IsClosed() const
{
    // The base-class closure test is used only with more than 2 CVs.
    return IsPeriodic() || (m_cv_count > 2 && ON_Curve::IsClosed());
}

bool ON_NurbsCurve::IsPeriodic() const
{
    if (m_order < 3 || m_cv_count < 2 * m_order - 2 || KnotCount() < 2)
        return false;
    // spans is the number of spans. Knots spans apart must differ by the period knot[spans] -
    // knot[0], within a relative tolerance. The first order-1 CVs must also equal the last order-1
    // exactly, weights included. Example: order 3, cv_count 4, knots {-1,0,1,2,3} have period 2,
    // and CVs 0 and 1 must equal CVs 2 and 3.
    const int spans = m_cv_count - m_order + 1;
    const int knot_count = KnotCount();
    const double period = m_knot[spans] - m_knot[0];
    const double tol = ON_SQRT_EPSILON * std::max(1.0, std::fabs(period));
    for (int i = 1; i + spans < knot_count; ++i) {
        if (std::fabs((m_knot[i + spans] - m_knot[i]) - period) > tol)
            return false;
    }
    const int cv_size = CVSize();
    for (int i = 0; i < m_order - 1; ++i) {
        const double* a = CV(i);
        const double* b = CV(m_cv_count - m_order + 1 + i);
        for (int k = 0; k < cv_size; ++k) {
            if (a[k] != b[k])
                return false;
        }
    }
    return true;
}

bool ON_NurbsCurve::Reverse()
{
    const int knot_count = KnotCount();
    if (knot_count < 2)
        return false;
    // Reversing and negating the knots maps the domain [a,b] to [-b,-a] and keeps the knots
    // nondecreasing. The CVs are swapped end for end to match.
    std::reverse(m_knot, m_knot + knot_count);
    for (int i = 0; i < knot_count; ++i)
        m_knot[i] = -m_knot[i];
    const int cv_size = CVSize();
    for (int i = 0, j = m_cv_count - 1; i < j; ++i, --j)
        std::swap_ranges(CV(i), CV(i) + cv_size, CV(j));
    return true;
}

bool ON_NurbsCurve::SetStartPoint(ON_3dPoint start_point)
{
    // After clamping, the curve starts exactly at CV 0, so moving that CV moves the start point.
    // The point is written as homogeneous values with the existing weight, so the weight is kept.
    if (!ClampEnd(0))
        return false;
    const double w = Weight(0);
    return SetCV(0, ON_4dPoint(start_point.x * w, start_point.y * w, start_point.z * w, w));
}

bool ON_NurbsCurve::SetEndPoint(ON_3dPoint end_point)
{
    if (!ClampEnd(1))
        return false;
    const double w = Weight(m_cv_count - 1);
    return SetCV(m_cv_count - 1, ON_4dPoint(end_point.x * w, end_point.y * w, end_point.z * w, w));
}

bool ON_NurbsCurve::Evaluate(double t, int der_count, int v_stride, double* v, int side, int* hint) const
{
    // v receives der_count+1 rows of m_dim values, placed v_stride apart.
    if (!v || der_count < 0 || v_stride < m_dim || KnotCount() < 2 || m_cv_stride < CVSize() || !m_cv ||
        !std::isfinite(t))
        return false;
    // side picks the span to the left or right of a knot, which matters for derivatives at a knot.
    // hint only receives the span index.
    const int span = ON_NurbsSpanIndex(m_order, m_cv_count, m_knot, t, side);
    if (span < 0)
        return false;
    if (hint)
        *hint = span;
    const int order = m_order;
    const int cv_size = CVSize();
    ON_ScratchBuffer N(size_t(der_count + 1) * order);
    if (!ON_EvaluateNurbsBasisDerivatives(order, m_knot + span, t, der_count, N.data()))
        return false;
    // Homogeneous derivatives: A[k][c] = sum_j N[k][j] * CV[span + j][c].
    ON_ScratchBuffer A(size_t(der_count + 1) * cv_size);
    for (int k = 0; k <= der_count; ++k) {
        double* a = &A[size_t(k) * cv_size];
        for (int j = 0; j < order; ++j) {
            const double b = N[size_t(k) * order + j];
            if (b == 0.0)
                continue;
            const double* cv = CV(span + j);
            for (int c = 0; c < cv_size; ++c)
                a[c] += b * cv[c];
        }
    }
    if (m_is_rat) {
        // Quotient rule: C(k) = (A(k) - sum_{i=1..k} binom(k,i) w(i) C(k-i)) / w(0).
        const double w0 = A[m_dim];
        if (w0 == 0.0)
            return false;
        // The weight values in slot m_dim are never changed, and rows are finished in increasing
        // k. Row k therefore uses rows k-i that already hold Euclidean derivatives.
        for (int k = 0; k <= der_count; ++k) {
            double* a = &A[size_t(k) * cv_size];
            for (int i = 1; i <= k; ++i) {
                const double wi = A[size_t(i) * cv_size + m_dim] * Binomial(k, i);
                const double* c = &A[size_t(k - i) * cv_size];
                for (int d = 0; d < m_dim; ++d)
                    a[d] -= wi * c[d];
            }
            for (int d = 0; d < m_dim; ++d)
                a[d] /= w0;
        }
    }
    for (int k = 0; k <= der_count; ++k)
        std::copy(&A[size_t(k) * cv_size], &A[size_t(k) * cv_size] + m_dim, v + size_t(k) * v_stride);
    return true;
}

bool ON_NurbsCurve::InsertKnotOnce(double t)
{
    const ON_Interval d = Domain();
    // At the domain end no span starts, so the span to the left is used.
    const int side = t >= d[1] ? -1 : 1;
    const int s = ON_NurbsSpanIndex(m_order, m_cv_count, m_knot, t, side);
    // The shift below assumes packed CVs, so a stride other than CVSize() is refused. Both buffers
    // are grown before anything moves.
    if (s < 0 || m_cv_stride != CVSize() || !ReserveKnotCapacity(KnotCount() + 1) ||
        m_cv_count >= kMaxCount / CVSize() || !ReserveCVCapacity((m_cv_count + 1) * CVSize()))
        return false;
    const int p = m_order - 1;
    const int cv_size = CVSize();
    // Blend CVs s+1 .. s+p with their predecessors; work from the end so
    // each step reads CVs not yet overwritten.
    std::memmove(CV(s + p) + cv_size, CV(s + p), sizeof(double) * size_t(m_cv_count - s - p) * cv_size);
    m_cv_count += 1;
    for (int i = s + p; i >= s + 1; --i) {
        // Span s covers knot[s+p-1]..knot[s+p], and CVs s+1..s+p become blends of themselves and
        // their predecessors. Example: order 2, knots {0,1}, 1-D CVs 0 and 10, t = 0.25: span 0, a
        // = 0.25, new CV 1 = 2.5, so the CVs become {0,2.5,10}.
        const double a = (t - m_knot[i - 1]) / (m_knot[i + p - 1] - m_knot[i - 1]);
        double* q = CV(i);
        const double* prev = CV(i - 1);
        for (int c = 0; c < cv_size; ++c)
            q[c] = a * q[c] + (1.0 - a) * prev[c];
    }
    const int knot_count = ON_KnotCount(m_order, m_cv_count);
    // The new knot goes at index p+s, just after knot[s+p-1], and the knots from there on move up
    // by one.
    std::memmove(m_knot + p + s + 1, m_knot + p + s, sizeof(double) * size_t(knot_count - 1 - (p + s)));
    m_knot[p + s] = t;
    return true;
}

double ON_NurbsCurve::SnapToKnot(double t) const
{
    const int knot_count = KnotCount();
    const ON_Interval d = Domain();
    // The tolerance scales with the size of the domain values, so only rounding-level differences
    // snap.
    const double tol = 16.0 * ON_EPSILON * std::max({std::fabs(d[0]), std::fabs(d[1]), d.Length()});
    // The nearest knot, if it differs from t only by rounding.
    const double* begin = m_knot;
    const double* end = m_knot + knot_count;
    const double* above = std::lower_bound(begin, end, t);
    double nearest = t;
    double gap = tol;
    // On equal distances the knot above is kept, because the knot below must be strictly closer to
    // replace it.
    if (above != end && *above - t <= gap) {
        nearest = *above;
        gap = *above - t;
    }
    if (above != begin && t - above[-1] < gap)
        nearest = above[-1];
    return nearest;
}

bool ON_NurbsCurve::InsertKnot(double t, int multiplicity)
{
    const ON_Interval d = Domain();
    if (!IsValid() || multiplicity < 1 || multiplicity > m_order - 1 || !(t >= d[0] && t <= d[1]))
        return false;
    // Snapping makes a t that differs from a knot only by rounding raise that knot's multiplicity
    // instead of adding a tiny span.
    return InsertKnotExact(SnapToKnot(t), multiplicity);
}

bool ON_NurbsCurve::InsertKnotExact(double t, int multiplicity)
{
    // Exact copies already present count toward the multiplicity; if there are enough, nothing is
    // inserted.
    const int existing = int(std::count(m_knot, m_knot + KnotCount(), t));
    for (int k = existing; k < multiplicity; ++k) {
        if (!InsertKnotOnce(t))
            return false;
    }
    return true;
}

void ON_NurbsCurve::DropBefore(double t)
{
    const int knot_count = KnotCount();
    // Knots and CVs drop by the same count i0, which keeps KnotCount() = order + cv_count - 2.
    // Callers first give t multiplicity order-1, so the remaining knots start with a clamped run
    // at t.
    const int i0 = int(std::lower_bound(m_knot, m_knot + knot_count, t) - m_knot);
    if (i0 <= 0)
        return;
    std::memmove(m_knot, m_knot + i0, sizeof(double) * size_t(knot_count - i0));
    std::memmove(m_cv, CV(i0), sizeof(double) * size_t(m_cv_count - i0) * CVSize());
    m_cv_count -= i0;
}

void ON_NurbsCurve::DropAfter(double t)
{
    const int knot_count = KnotCount();
    const int i1 = int(std::upper_bound(m_knot, m_knot + knot_count, t) - m_knot) - 1;
    // i1 is the last knot <= t. With t at multiplicity p in knots i1-p+1..i1, the new count puts
    // the domain end knot[cv_count-1] at the first of them and the last kept knot at i1. Example:
    // order 3 with t in knots 4 and 5 gives cv_count 5. Only the count changes; the buffers keep
    // their size.
    m_cv_count = i1 - (m_order - 1) + 2;
}

bool ON_NurbsCurve::IsClamped(int end) const
{
    if (KnotCount() < 2)
        return false;
    // With nondecreasing knots, knot[0] == knot[order-2] means the first order-1 knots are equal.
    // end 0 tests the start, end 1 tests the end, and any other value tests both.
    const bool start = m_knot[0] == m_knot[m_order - 2];
    const bool finish = m_knot[m_cv_count - 1] == m_knot[KnotCount() - 1];
    return end == 0 ? start : end == 1 ? finish : start && finish;
}

bool ON_NurbsCurve::ClampEnd(int end)
{
    const ON_Interval d = Domain();
    if (!IsValid())
        return false;
    // Raising a domain end to multiplicity order-1 and cutting everything outside it leaves the
    // same curve with a clamped end.
    if ((end == 0 || end == 2) && !IsClamped(0)) {
        if (!InsertKnotExact(d[0], m_order - 1))
            return false;
        DropBefore(d[0]);
    }
    if ((end == 1 || end == 2) && !IsClamped(1)) {
        if (!InsertKnotExact(d[1], m_order - 1))
            return false;
        DropAfter(d[1]);
    }
    return true;
}

bool ON_NurbsCurve::Trim(const ON_Interval& domain)
{
    const ON_Interval d = Domain();
    if (!IsValid() || !domain.IsIncreasing())
        return false;
    // The requested interval is first clipped to the domain, and snapping keeps an end that is
    // near a knot from creating a tiny span.
    const double t0 = SnapToKnot(std::max(domain[0], d[0]));
    const double t1 = SnapToKnot(std::min(domain[1], d[1]));
    if (!(t0 < t1))
        return false;
    if (!InsertKnotExact(t0, m_order - 1) || !InsertKnotExact(t1, m_order - 1))
        return false;
    // DropAfter finds its index by search, so the shift made by DropBefore does not affect it.
    DropBefore(t0);
    DropAfter(t1);
    return true;
}

bool ON_NurbsCurve::MakeBezierSpans()
{
    if (!ClampEnd(2))
        return false;
    const int p = m_order - 1;
    std::vector<double> interior;
    // After clamping, the interior knots are knot[p]..knot[cv_count-2]. Values are collected first
    // because each insertion shifts indices. Example: order 3, knots {0,0,1,2,2} gain a second 1,
    // giving 5 CVs, and (5-1)%2 = 0.
    for (int i = p; i < m_cv_count - 1; ++i) {
        if (interior.empty() || interior.back() != m_knot[i])
            interior.push_back(m_knot[i]);
    }
    for (double t : interior) {
        if (!InsertKnotExact(t, p))
            return false;
    }
    // Every span is now a Bezier piece of p + 1 CVs sharing its ends.
    return (m_cv_count - 1) % p == 0;
}

bool ON_NurbsCurve::IncreaseDegree(int desired_degree)
{
    const int p = m_order - 1;
    if (desired_degree < p || desired_degree > 63 || !IsValid())
        return false;
    if (desired_degree == p)
        return true;
    if (!MakeBezierSpans())
        return false;
    const int cv_size = CVSize();
    const int spans = (m_cv_count - 1) / p;
    const int q = desired_degree;
    // After the split every distinct knot has multiplicity p.
    std::vector<double> breaks;
    // With every break at multiplicity p, knot s*p is break s, and there are (spans+1)*p knots.
    for (int s = 0; s <= spans; ++s)
        breaks.push_back(m_knot[s * p]);
    // Elevate each Bezier span: Q_i = i/(n+1) P_{i-1} + (1 - i/(n+1)) P_i.
    std::vector<double> out(size_t(spans * q + 1) * cv_size);
    std::vector<double> bez, next;
    for (int s = 0; s < spans; ++s) {
        bez.assign(CV(s * p), CV(s * p) + size_t(p + 1) * cv_size);
        // The degree rises one step at a time on homogeneous values, so the same formula serves
        // rational spans. Example: quadratic P0,P1,P2 becomes P0, P0/3+2P1/3, 2P1/3+P2/3, P2.
        for (int n = p; n < q; ++n) {
            next.assign(size_t(n + 2) * cv_size, 0.0);
            for (int i = 0; i <= n + 1; ++i) {
                const double a = double(i) / (n + 1);
                for (int c = 0; c < cv_size; ++c) {
                    const double left = i > 0 ? bez[size_t(i - 1) * cv_size + c] : 0.0;
                    const double here = i <= n ? bez[size_t(i) * cv_size + c] : 0.0;
                    next[size_t(i) * cv_size + c] = a * left + (1.0 - a) * here;
                }
            }
            bez.swap(next);
        }
        // Span s starts at offset s*q. Its last CV is overwritten by the next span's first CV,
        // which is the same shared CV.
        std::copy(bez.begin(), bez.end(), out.begin() + std::ptrdiff_t(size_t(s) * q * cv_size));
    }
    const int dim = m_dim;
    const bool rat = m_is_rat != 0;
    // out is kept apart because Create zeroes the CVs. The new knots repeat each break q times, so
    // every break stays at full multiplicity.
    if (!Create(dim, rat, q + 1, spans * q + 1))
        return false;
    std::copy(out.begin(), out.end(), m_cv);
    int k = 0;
    for (size_t b = 0; b < breaks.size(); ++b) {
        for (int m = 0; m < q; ++m)
            m_knot[k++] = breaks[b];
    }
    return true;
}

bool ON_NurbsCurve::Append(const ON_NurbsCurve& other)
{
    if (!IsValid() || !other.IsValid() || other.m_dim != m_dim)
        return false;
    // Only curves that meet (up to rounding) can share a CV.
    const ON_3dPoint end = PointAtEnd();
    // The meeting tolerance grows with the size of the end point's coordinates.
    const double scale = 1.0 + std::fabs(end.x) + std::fabs(end.y) + std::fabs(end.z);
    if (end.DistanceTo(other.PointAtStart()) > ON_SQRT_EPSILON * 1e-2 * scale)
        return false;
    ON_NurbsCurve tail(other);
    if (!ClampEnd(2) || !tail.ClampEnd(2))
        return false;
    // Both curves are clamped and brought to a common degree, so the tail's CVs and knots can be
    // appended directly.
    const int degree = std::max(Degree(), tail.Degree());
    if (!IncreaseDegree(degree) || !tail.IncreaseDegree(degree))
        return false;
    if (m_is_rat || tail.m_is_rat) {
        MakeRational();
        tail.MakeRational();
        // Scale the tail's homogeneous CVs so the shared CV has one weight.
        const double scale = Weight(m_cv_count - 1) / tail.Weight(0);
        // Multiplying every homogeneous coordinate of a rational curve by one constant does not
        // move the curve.
        for (int i = 0; i < tail.m_cv_count; ++i) {
            double* cv = tail.CV(i);
            for (int c = 0; c < tail.CVSize(); ++c)
                cv[c] *= scale;
        }
    }
    const ON_Interval d = Domain();
    const ON_Interval td = tail.Domain();
    // The tail's domain is shifted to start where this curve ends, keeping its length.
    tail.SetDomain(d[1], d[1] + td.Length());
    const int p = m_order - 1;
    const int old_cv = m_cv_count;
    const int old_knots = KnotCount();
    const int add_cv = tail.m_cv_count - 1;
    const int cv_size = CVSize();
    if (!ReserveCVCapacity((old_cv + add_cv) * cv_size) ||
        !ReserveKnotCapacity(old_knots + tail.KnotCount() - p))
        return false;
    // The tail's first CV is the shared one and is skipped. Its first p knots repeat this curve's
    // last p, so they are skipped too. Knots grow by tail.KnotCount() - p, which equals the tail's
    // cv_count - 1, the same as the CVs.
    std::memcpy(m_cv + size_t(old_cv) * cv_size, tail.CV(1), sizeof(double) * size_t(add_cv) * cv_size);
    std::memcpy(m_knot + old_knots, tail.m_knot + p, sizeof(double) * size_t(tail.KnotCount() - p));
    m_cv_count = old_cv + add_cv;
    return true;
}

int ON_NurbsCurve::GetNurbForm(ON_NurbsCurve& nurbs_curve, double, const ON_Interval* subdomain) const
{
    // Copies the whole curve unless the target is this curve, and ignores the tolerance. Returns
    // 1, or 0 when the trim fails.
    if (&nurbs_curve != this)
        nurbs_curve = *this;
    if (subdomain && !nurbs_curve.Trim(*subdomain))
        return 0;
    return 1;
}

bool ON_NurbsCurve::Write(ON_BinaryArchive& archive) const
{
    // Layout: chunk version 1.0, then dimension, rational flag, order, cv_count, two zero ints, a
    // box with min above max, the knot count and knots, cv_count again, then cv_size doubles per
    // CV. CVs are written through CV(i), so the file is packed whatever the stride.
    const ON_BoundingBox unset_box(ON_3dPoint(1.0, 0.0, 0.0), ON_3dPoint(-1.0, 0.0, 0.0));
    const int knot_count = m_order >= 2 && m_cv_count >= m_order ? KnotCount() : 0;
    bool ok = archive.Write3dmChunkVersion(1, 0) && archive.WriteInt(m_dim) && archive.WriteInt(m_is_rat) &&
              archive.WriteInt(m_order) && archive.WriteInt(m_cv_count) && archive.WriteInt(0) &&
              archive.WriteInt(0) && archive.WriteBoundingBox(unset_box) && archive.WriteInt(knot_count) &&
              archive.WriteDouble(size_t(knot_count), m_knot) && archive.WriteInt(m_cv_count);
    const int cv_size = CVSize();
    for (int i = 0; ok && i < m_cv_count; ++i)
        ok = archive.WriteDouble(size_t(cv_size), CV(i));
    return ok;
}

bool ON_NurbsCurve::Read(ON_BinaryArchive& archive)
{
    // A read that fails before Create leaves the curve empty.
    Destroy();
    int major = 0, minor = 0, dim = 0, is_rat = 0, order = 0, cv_count = 0, reserved[2];
    ON_BoundingBox box;
    // Any minor version is accepted when the major version is 1. The reserved ints and the box are
    // read but not used.
    if (!archive.Read3dmChunkVersion(major, minor) || major != 1 || !archive.ReadInt(dim) ||
        !archive.ReadInt(is_rat) || !archive.ReadInt(order) || !archive.ReadInt(cv_count) ||
        !archive.ReadInt(2, reserved) || !archive.ReadBoundingBox(box))
        return false;
    const int cv_size = dim + (is_rat ? 1 : 0);
    // Sizes from the file must fit in what is left before anything is allocated.
    if (dim < 1 || dim > 3 || order < 2 || cv_count < order ||
        size_t(cv_count) > archive.BytesLeft() / (8 * size_t(cv_size)) ||
        !Create(dim, is_rat != 0, order, cv_count))
        return false;
    int knot_count = 0, stored_cv_count = 0;
    // The knot count and the repeated cv_count must match what Create set up.
    if (!archive.ReadInt(knot_count) || knot_count != KnotCount() ||
        !archive.ReadDouble(size_t(knot_count), m_knot) || !archive.ReadInt(stored_cv_count) ||
        stored_cv_count != cv_count)
        return false;
    return archive.ReadDouble(size_t(cv_count) * size_t(cv_size), m_cv);
}
