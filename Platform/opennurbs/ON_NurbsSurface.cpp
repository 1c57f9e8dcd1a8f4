/*
 * Implements a NURBS surface that is a tensor product of two directions, each with its own order,
 * CV count and knot vector, over one CV grid in which CV(i, j) sits at i*m_cv_stride[0] +
 * j*m_cv_stride[1]. Create sizes and zeroes the buffers, and CopyFrom, TakeFrom and Destroy build
 * ownership on it, treating a positive capacity as the sign that a buffer is owned. Evaluate finds
 * a span in each direction, sums basis products of homogeneous CVs and, for rational surfaces,
 * divides out the weight with the quotient rule. IsoCurve reuses the same span and basis calls to
 * blend CV rows into an ON_NurbsCurve. Write and Read share one field order: version, sizes, two
 * reserved ints, a placeholder box, each knot vector after its count, then the CV count and the
 * CVs row by row.
 */
#include "ON_NurbsSurface.h"

#include "ON_BinaryArchive.h"

#include "ON_Defines.h"
#include "ON_NurbsBasis.h"
#include "ON_NurbsCurve.h"
#include "ON_ScratchBuffer.h"
#include "ON_Xform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

ON_OBJECT_IMPLEMENT(ON_NurbsSurface, ON_Surface, "4ED7D4DE-E947-11D3-BFE5-0010830122F0");

namespace {

// Binomial coefficient C(n, k) built as a running product. After step i, r equals C(n-k+i, i), so
// every intermediate value is a whole number. For example, C(4, 2) gives 1*3/1 = 3, then 3*4/2 =
// 6. k = 0 returns 1.
double Binomial(int n, int k)
{
    double r = 1.0;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

} // namespace

ON_NurbsSurface::ON_NurbsSurface() = default;

ON_NurbsSurface::ON_NurbsSurface(int dimension, bool bIsRational, int order0, int order1, int cv_count0,
                                 int cv_count1)
{
    // The result of Create is not checked. For sizes it rejects, the surface keeps zero dimension,
    // orders and counts.
    Create(dimension, bIsRational, order0, order1, cv_count0, cv_count1);
}

ON_NurbsSurface::ON_NurbsSurface(const ON_NurbsSurface& src) : ON_Surface(src)
{
    CopyFrom(src);
}

ON_NurbsSurface::ON_NurbsSurface(ON_NurbsSurface&& src) noexcept : ON_Surface(src)
{
    TakeFrom(src);
}

ON_NurbsSurface& ON_NurbsSurface::operator=(const ON_NurbsSurface& src)
{
    if (this != &src) {
        ON_Surface::operator=(src);
        CopyFrom(src);
    }
    return *this;
}

ON_NurbsSurface& ON_NurbsSurface::operator=(ON_NurbsSurface&& src) noexcept
{
    if (this != &src) {
        ON_Surface::operator=(src);
        // TakeFrom overwrites the pointers without freeing them, so this surface's own buffers
        // must be released first.
        Destroy();
        TakeFrom(src);
    }
    return *this;
}

ON_NurbsSurface::~ON_NurbsSurface()
{
    Destroy();
}

void ON_NurbsSurface::CopyFrom(const ON_NurbsSurface& src)
{
    // Create reuses or grows this surface's buffers. If src is empty, its zero orders make Create
    // fail, and this surface becomes empty as well.
    if (!Create(src.m_dim, src.m_is_rat != 0, src.m_order[0], src.m_order[1], src.m_cv_count[0],
                src.m_cv_count[1])) {
        Destroy();
        return;
    }
    for (int dir = 0; dir < 2; ++dir)
        std::memcpy(m_knot[dir], src.m_knot[dir], sizeof(double) * size_t(KnotCount(dir)));
    // CVs are copied one at a time through CV() because src may use strides other than the packed
    // ones Create gives this surface.
    const int cv_size = CVSize();
    for (int i = 0; i < m_cv_count[0]; ++i) {
        for (int j = 0; j < m_cv_count[1]; ++j)
            std::memcpy(CV(i, j), src.CV(i, j), sizeof(double) * size_t(cv_size));
    }
}

// Leaves src empty so that its destructor frees nothing. This surface's existing buffers are not
// released here.
void ON_NurbsSurface::TakeFrom(ON_NurbsSurface& src)
{
    m_dim = std::exchange(src.m_dim, 0);
    m_is_rat = std::exchange(src.m_is_rat, 0);
    for (int dir = 0; dir < 2; ++dir) {
        m_order[dir] = std::exchange(src.m_order[dir], 0);
        m_cv_count[dir] = std::exchange(src.m_cv_count[dir], 0);
        m_knot_capacity[dir] = std::exchange(src.m_knot_capacity[dir], 0);
        m_knot[dir] = std::exchange(src.m_knot[dir], nullptr);
        m_cv_stride[dir] = std::exchange(src.m_cv_stride[dir], 0);
    }
    m_cv_capacity = std::exchange(src.m_cv_capacity, 0);
    m_cv = std::exchange(src.m_cv, nullptr);
}

void ON_NurbsSurface::Destroy()
{
    for (int dir = 0; dir < 2; ++dir) {
        // A zero capacity marks memory the surface does not own.
        if (m_knot_capacity[dir] > 0)
            delete[] m_knot[dir];
        m_knot[dir] = nullptr;
        m_knot_capacity[dir] = m_order[dir] = m_cv_count[dir] = m_cv_stride[dir] = 0;
    }
    if (m_cv_capacity > 0)
        delete[] m_cv;
    m_cv = nullptr;
    m_cv_capacity = m_dim = m_is_rat = 0;
}

// Limits: dimension 1 to 3, each order 2 to 64, each count from the order up to 2^24, and at most
// 2^28 CV doubles in total.
bool ON_NurbsSurface::Create(int dimension, bool bIsRational, int order0, int order1, int cv_count0,
                             int cv_count1)
{
    const int order[2] = {order0, order1};
    const int count[2] = {cv_count0, cv_count1};
    if (dimension < 1 || dimension > 3)
        return false;
    for (int dir = 0; dir < 2; ++dir) {
        if (order[dir] < 2 || order[dir] > 64 || count[dir] < order[dir] || count[dir] > (1 << 24))
            return false;
    }
    const int cv_size = dimension + (bIsRational ? 1 : 0);
    // The product is taken in long long because two counts of 2^24 each would overflow int.
    const long long total = (long long)count[0] * count[1] * cv_size;
    if (total > (1 << 28))
        return false;
    for (int dir = 0; dir < 2; ++dir) {
        if (!ON_GrowDoubleBuffer(m_knot[dir], m_knot_capacity[dir], ON_KnotCount(order[dir], count[dir])))
            return false;
    }
    if (!ON_GrowDoubleBuffer(m_cv, m_cv_capacity, int(total)))
        return false;
    // Members are set only after every allocation has succeeded, so a failed Create leaves the
    // sizes unchanged.
    m_dim = dimension;
    m_is_rat = bIsRational ? 1 : 0;
    for (int dir = 0; dir < 2; ++dir) {
        m_order[dir] = order[dir];
        m_cv_count[dir] = count[dir];
        std::fill(m_knot[dir], m_knot[dir] + KnotCount(dir), 0.0);
    }
    // Row-major packing, with the second index varying fastest. For a rational 3-D surface with 5
    // CVs in direction 1, stride1 = 4 and stride0 = 20.
    m_cv_stride[1] = cv_size;
    m_cv_stride[0] = cv_size * count[1];
    std::fill(m_cv, m_cv + total, 0.0);
    return true;
}

int ON_NurbsSurface::Order(int dir) const
{
    return dir == 0 || dir == 1 ? m_order[dir] : 0;
}

int ON_NurbsSurface::CVCount(int dir) const
{
    return dir == 0 || dir == 1 ? m_cv_count[dir] : 0;
}

int ON_NurbsSurface::CVCount() const
{
    return m_cv_count[0] * m_cv_count[1];
}

// Returns 0 for a bad direction or for an order or count that Create would reject. Domain, Knot,
// SetKnot and Evaluate use this 0 as their guard.
int ON_NurbsSurface::KnotCount(int dir) const
{
    if ((dir != 0 && dir != 1) || m_order[dir] < 2 || m_cv_count[dir] < m_order[dir])
        return 0;
    return ON_KnotCount(m_order[dir], m_cv_count[dir]);
}

// Returns null for an index out of range or when there is no storage. The offset is computed in
// size_t so large grids cannot overflow int.
double* ON_NurbsSurface::CV(int i, int j) const
{
    if (!m_cv || i < 0 || j < 0 || i >= m_cv_count[0] || j >= m_cv_count[1])
        return nullptr;
    return m_cv + size_t(i) * size_t(m_cv_stride[0]) + size_t(j) * size_t(m_cv_stride[1]);
}

bool ON_NurbsSurface::SetCV(int i, int j, const ON_3dPoint& point)
{
    double* cv = CV(i, j);
    if (!cv)
        return false;
    ON_SetControlVertex(cv, m_dim, m_is_rat != 0, point);
    return true;
}

bool ON_NurbsSurface::SetCV(int i, int j, const ON_4dPoint& point)
{
    double* cv = CV(i, j);
    return cv && ON_SetControlVertex(cv, m_dim, m_is_rat != 0, point);
}

bool ON_NurbsSurface::GetCV(int i, int j, ON_3dPoint& point) const
{
    const double* cv = CV(i, j);
    return cv && ON_GetControlVertex(cv, m_dim, m_is_rat != 0, point);
}

bool ON_NurbsSurface::GetCV(int i, int j, ON_4dPoint& point) const
{
    const double* cv = CV(i, j);
    if (!cv)
        return false;
    ON_GetControlVertex(cv, m_dim, m_is_rat != 0, point);
    return true;
}

// Gives 1 both on a non-rational surface and for an index out of range.
double ON_NurbsSurface::Weight(int i, int j) const
{
    const double* cv = CV(i, j);
    return cv && m_is_rat ? cv[m_dim] : 1.0;
}

// Zero, NaN and infinite weights are rejected. Weight 1 on a non-rational surface needs no change.
// Any other weight first converts the whole surface to rational.
bool ON_NurbsSurface::SetWeight(int i, int j, double weight)
{
    if (!CV(i, j) || !(weight != 0.0) || !std::isfinite(weight))
        return false;
    if (!m_is_rat) {
        if (weight == 1.0)
            return true;
        MakeRational();
    }
    // CV(i, j) is fetched again because MakeRational replaced the CV buffer.
    ON_SetControlVertexWeight(CV(i, j), m_dim, weight);
    return true;
}

// Builds the rational version in a temporary and swaps it in only when it is complete. If Create
// fails, the surface is left as it was.
bool ON_NurbsSurface::MakeRational()
{
    if (m_is_rat)
        return true;
    if (CVCount() < 1)
        return false;
    ON_NurbsSurface rational;
    if (!rational.Create(m_dim, true, m_order[0], m_order[1], m_cv_count[0], m_cv_count[1]))
        return false;
    for (int dir = 0; dir < 2; ++dir)
        std::memcpy(rational.m_knot[dir], m_knot[dir], sizeof(double) * size_t(KnotCount(dir)));
    ON_4dPoint p;
    for (int i = 0; i < m_cv_count[0]; ++i) {
        for (int j = 0; j < m_cv_count[1]; ++j) {
            GetCV(i, j, p);
            rational.SetCV(i, j, p);
        }
    }
    Destroy();
    TakeFrom(rational);
    return true;
}

double ON_NurbsSurface::Knot(int dir, int i) const
{
    return i >= 0 && i < KnotCount(dir) ? m_knot[dir][i] : ON_UNSET_VALUE;
}

bool ON_NurbsSurface::SetKnot(int dir, int i, double knot_value)
{
    if (i < 0 || i >= KnotCount(dir))
        return false;
    m_knot[dir][i] = knot_value;
    return true;
}

bool ON_NurbsSurface::MakeClampedUniformKnotVector(int dir, double delta)
{
    return KnotCount(dir) > 0 &&
           ON_MakeClampedUniformKnotVector(m_order[dir], m_cv_count[dir], m_knot[dir], delta);
}

// The text log is not used. Validity here means: the CVs fit in the buffer, both knot vectors are
// valid, every coordinate is valid, and no rational weight is zero.
bool ON_NurbsSurface::IsValid(ON_TextLog*) const
{
    if (m_dim < 1 || !m_cv || m_cv_count[0] < 1 || m_cv_count[1] < 1)
        return false;
    // Every CV must lie inside the owned storage.
    const long long last = (long long)(m_cv_count[0] - 1) * m_cv_stride[0] +
                           (long long)(m_cv_count[1] - 1) * m_cv_stride[1] + CVSize();
    if (m_cv_stride[0] < CVSize() || m_cv_stride[1] < CVSize() || (m_cv_capacity > 0 && last > m_cv_capacity))
        return false;
    for (int dir = 0; dir < 2; ++dir) {
        if (!ON_IsValidKnotVector(m_order[dir], m_cv_count[dir], m_knot[dir]))
            return false;
    }
    const int cv_size = CVSize();
    for (int i = 0; i < m_cv_count[0]; ++i) {
        for (int j = 0; j < m_cv_count[1]; ++j) {
            const double* cv = CV(i, j);
            for (int k = 0; k < cv_size; ++k) {
                if (!ON_IsValid(cv[k]))
                    return false;
            }
            if (m_is_rat && cv[m_dim] == 0.0)
                return false;
        }
    }
    return true;
}

// Box over the Euclidean CVs (homogeneous coordinates divided by the weight), covering only the
// first m_dim entries of each array. With bGrowBox the incoming box is widened. Otherwise the
// first CV seeds it.
bool ON_NurbsSurface::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    if (CVCount() < 1 || !boxmin || !boxmax)
        return false;
    bool first = !bGrowBox;
    for (int i = 0; i < m_cv_count[0]; ++i) {
        for (int j = 0; j < m_cv_count[1]; ++j) {
            const double* cv = CV(i, j);
            const double w = Weight(i, j);
            for (int k = 0; k < m_dim; ++k) {
                const double x = cv[k] / w;
                boxmin[k] = first ? x : std::min(boxmin[k], x);
                boxmax[k] = first ? x : std::max(boxmax[k], x);
            }
            first = false;
        }
    }
    return true;
}

bool ON_NurbsSurface::Transform(const ON_Xform& xform)
{
    if (CVCount() < 1)
        return false;
    // A nonzero entry in the bottom row's first three columns makes the output weight depend on
    // position. A non-rational surface is therefore made rational first, so those weights are
    // kept.
    const bool projective =
        xform.m_xform[3][0] != 0.0 || xform.m_xform[3][1] != 0.0 || xform.m_xform[3][2] != 0.0;
    if (projective && !m_is_rat)
        MakeRational();
    ON_4dPoint h;
    for (int i = 0; i < m_cv_count[0]; ++i) {
        for (int j = 0; j < m_cv_count[1]; ++j) {
            GetCV(i, j, h);
            h = xform * h;
            // A non-rational result is stored divided by h.w, which also absorbs an m_xform[3][3]
            // other than 1.
            if (m_is_rat)
                SetCV(i, j, h);
            else
                SetCV(i, j, ON_3dPoint(h.x / h.w, h.y / h.w, h.z / h.w));
        }
    }
    return true;
}

// The domain runs from knot[order-2] to knot[count-1]. With order 3 and count 5, that is knot[1]
// to knot[4]. The interval stays empty when there are fewer than 2 knots.
ON_Interval ON_NurbsSurface::Domain(int dir) const
{
    if (KnotCount(dir) < 2)
        return ON_Interval();
    return ON_Interval(m_knot[dir][m_order[dir] - 2], m_knot[dir][m_cv_count[dir] - 1]);
}

bool ON_NurbsSurface::SetDomain(int dir, double t0, double t1)
{
    const ON_Interval d = Domain(dir);
    if (!(t0 < t1) || !d.IsIncreasing() || !std::isfinite(t0) || !std::isfinite(t1))
        return false;
    // Maps every knot linearly, including those outside the domain.
    const double scale = (t1 - t0) / (d[1] - d[0]);
    double* knot = m_knot[dir];
    for (int i = 0; i < KnotCount(dir); ++i)
        knot[i] = t0 + (knot[i] - d[0]) * scale;
    // The ends are pinned exactly, because the linear map can miss t0 and t1 by rounding.
    knot[m_order[dir] - 2] = t0;
    knot[m_cv_count[dir] - 1] = t1;
    return true;
}

// Counts the non-empty spans inside the domain. With order 3 and knots {0,0,1,1,2,2}, the pairs
// (0,1), (1,1) and (1,2) give 2 spans.
int ON_NurbsSurface::SpanCount(int dir) const
{
    if (KnotCount(dir) < 2)
        return 0;
    int count = 0;
    for (int i = m_order[dir] - 2; i < m_cv_count[dir] - 1; ++i) {
        if (m_knot[dir][i] < m_knot[dir][i + 1])
            ++count;
    }
    return count;
}

int ON_NurbsSurface::Degree(int dir) const
{
    return Order(dir) - 1;
}

// Output holds (d+1)(d+2)/2 vectors for d = der_count, each v_stride apart. They go by total
// derivative order, and within each order from most s-derivatives down. For d = 1 the order is S,
// Ds, Dt. The hint is not used.
bool ON_NurbsSurface::Evaluate(double s, double t, int der_count, int v_stride, double* v, int side,
                               int*) const
{
    if (!v || der_count < 0 || v_stride < m_dim || KnotCount(0) < 2 || KnotCount(1) < 2 ||
        !std::isfinite(s) || !std::isfinite(t))
        return false;
    const double st[2] = {s, t};
    int span[2];
    const size_t rows = size_t(der_count + 1);
    ON_ScratchBuffer Nu(rows * m_order[0]);
    ON_ScratchBuffer Nv(rows * m_order[1]);
    double* N[2] = {Nu.data(), Nv.data()};
    for (int dir = 0; dir < 2; ++dir) {
        // side selects the span used when s or t lies on a knot. The basis routine receives the
        // knots offset to that span.
        span[dir] = ON_NurbsSpanIndex(m_order[dir], m_cv_count[dir], m_knot[dir], st[dir], side);
        if (span[dir] < 0)
            return false;
        if (!ON_EvaluateNurbsBasisDerivatives(m_order[dir], m_knot[dir] + span[dir], st[dir], der_count,
                                              N[dir]))
            return false;
    }
    const int cv_size = CVSize();
    const int n = der_count + 1;
    // A[(k*n + l)*cv_size + c]: homogeneous derivative k times in s, l times in t.
    ON_ScratchBuffer A(size_t(n) * n * cv_size);
    for (int k = 0; k <= der_count; ++k) {
        for (int l = 0; k + l <= der_count; ++l) {
            double* a = &A[size_t(k * n + l) * cv_size];
            for (int i = 0; i < m_order[0]; ++i) {
                // N holds one row per derivative order: entry k*order + i is the k-th derivative
                // of basis function i.
                const double bu = N[0][size_t(k) * m_order[0] + i];
                if (bu == 0.0)
                    continue;
                for (int j = 0; j < m_order[1]; ++j) {
                    const double b = bu * N[1][size_t(l) * m_order[1] + j];
                    if (b == 0.0)
                        continue;
                    const double* cv = CV(span[0] + i, span[1] + j);
                    for (int c = 0; c < cv_size; ++c)
                        a[c] += b * cv[c];
                }
            }
        }
    }
    auto at = [&](int k, int l) { return &A[size_t(k * n + l) * cv_size]; };
    // Below, A(k,l) is turned into the Euclidean derivative S(k,l) = (A(k,l) - sum of C(k,i)C(l,j)
    // w(i,j) S(k-i,l-j) over (i,j) != (0,0)) / w0.
    if (m_is_rat) {
        const double w0 = at(0, 0)[m_dim];
        if (w0 == 0.0)
            return false;
        // Quotient rule in two variables, lower orders first.
        for (int total = 0; total <= der_count; ++total) {
            for (int k = total; k >= 0; --k) {
                const int l = total - k;
                double* a = at(k, l);
                for (int i = 0; i <= k; ++i) {
                    for (int j = 0; j <= l; ++j) {
                        if (i == 0 && j == 0)
                            continue;
                        const double w = Binomial(k, i) * Binomial(l, j) * at(i, j)[m_dim];
                        const double* c = at(k - i, l - j);
                        for (int d = 0; d < m_dim; ++d)
                            a[d] -= w * c[d];
                    }
                }
                for (int d = 0; d < m_dim; ++d)
                    a[d] /= w0;
            }
        }
    }
    int out = 0;
    for (int total = 0; total <= der_count; ++total) {
        for (int k = total; k >= 0; --k) {
            const double* a = at(k, total - k);
            std::copy(a, a + m_dim, v + size_t(out++) * v_stride);
        }
    }
    return true;
}

int ON_NurbsSurface::GetNurbForm(ON_NurbsSurface& nurbs_surface, double) const
{
    // The copy keeps the same degrees and knots, so the tolerance is not used. Returns 1 only when
    // the surface is valid.
    if (&nurbs_surface != this)
        nurbs_surface = *this;
    return IsValid() ? 1 : 0;
}

// The curve runs in direction dir, with c held fixed in the other direction. The caller owns the
// returned curve. The result is null for a bad direction, a non-finite c or an invalid surface.
ON_NurbsCurve* ON_NurbsSurface::IsoCurve(int dir, double c) const
{
    if ((dir != 0 && dir != 1) || !std::isfinite(c) || !IsValid())
        return nullptr;
    // The curve's CVs blend the rows of the other direction with that
    // direction's basis functions at c.
    const int other = 1 - dir;
    const int span = ON_NurbsSpanIndex(m_order[other], m_cv_count[other], m_knot[other], c, 0);
    ON_ScratchBuffer N(static_cast<size_t>(m_order[other]));
    if (span < 0 || !ON_EvaluateNurbsBasisDerivatives(m_order[other], m_knot[other] + span, c, 0, N.data()))
        return nullptr;
    // The curve takes dir's order, CV count and knots. Its CVs are accumulated below as
    // homogeneous blends, so a rational curve stays exact.
    auto curve = std::make_unique<ON_NurbsCurve>(m_dim, m_is_rat != 0, m_order[dir], m_cv_count[dir]);
    std::copy(m_knot[dir], m_knot[dir] + KnotCount(dir), curve->m_knot);
    const int cv_size = CVSize();
    for (int i = 0; i < m_cv_count[dir]; ++i) {
        double* out = curve->CV(i);
        for (int k = 0; k < m_order[other]; ++k) {
            const double* cv = dir == 0 ? CV(i, span + k) : CV(span + k, i);
            for (int d = 0; d < cv_size; ++d)
                out[d] += N[size_t(k)] * cv[d];
        }
    }
    return curve.release();
}

bool ON_NurbsSurface::Write(ON_BinaryArchive& archive) const
{
    // Minimum x above maximum x marks the box as unset. Read reads it and discards it.
    const ON_BoundingBox unset_box(ON_3dPoint(1.0, 0.0, 0.0), ON_3dPoint(-1.0, 0.0, 0.0));
    // The two zero ints fill the slots that Read reads into reserved[2].
    bool ok = archive.Write3dmChunkVersion(1, 0) && archive.WriteInt(m_dim) && archive.WriteInt(m_is_rat) &&
              archive.WriteInt(2, m_order) && archive.WriteInt(2, m_cv_count) && archive.WriteInt(0) &&
              archive.WriteInt(0) && archive.WriteBoundingBox(unset_box);
    for (int dir = 0; ok && dir < 2; ++dir)
        ok = archive.WriteInt(KnotCount(dir)) && archive.WriteDouble(size_t(KnotCount(dir)), m_knot[dir]);
    ok = ok && archive.WriteInt(CVCount());
    for (int i = 0; ok && i < m_cv_count[0]; ++i)
        for (int j = 0; ok && j < m_cv_count[1]; ++j)
            ok = archive.WriteDouble(size_t(CVSize()), CV(i, j));
    return ok;
}

bool ON_NurbsSurface::Read(ON_BinaryArchive& archive)
{
    // Cleared first, so any failure below leaves an empty surface. Only major version 1 is
    // accepted, and the minor version is ignored.
    Destroy();
    int major = 0, minor = 0, dim = 0, is_rat = 0, order[2], count[2], reserved[2];
    ON_BoundingBox box;
    if (!archive.Read3dmChunkVersion(major, minor) || major != 1 || !archive.ReadInt(dim) ||
        !archive.ReadInt(is_rat) || !archive.ReadInt(2, order) || !archive.ReadInt(2, count) ||
        !archive.ReadInt(2, reserved) || !archive.ReadBoundingBox(box))
        return false;
    const size_t cv_size = size_t(dim) + (is_rat ? 1 : 0);
    // Sizes from the file must fit in what is left before anything is allocated.
    if (dim < 1 || dim > 3 || count[0] < 1 || count[1] < 1 ||
        size_t(count[0]) > archive.BytesLeft() / (8 * cv_size) / size_t(count[1]) ||
        !Create(dim, is_rat != 0, order[0], order[1], count[0], count[1]))
        return false;
    for (int dir = 0; dir < 2; ++dir) {
        int knot_count = 0;
        // The stored knot count must equal the one implied by order and count. Any other value
        // ends the read.
        if (!archive.ReadInt(knot_count) || knot_count != KnotCount(dir) ||
            !archive.ReadDouble(size_t(knot_count), m_knot[dir]))
            return false;
    }
    int total = 0;
    if (!archive.ReadInt(total) || total != CVCount())
        return false;
    for (int i = 0; i < count[0]; ++i)
        for (int j = 0; j < count[1]; ++j)
            if (!archive.ReadDouble(cv_size, CV(i, j)))
                return false;
    return true;
}
