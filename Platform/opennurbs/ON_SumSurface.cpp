/*
 * Implements a surface whose point at (s, t) is m_curve[0](s) + m_curve[1](t) + m_basepoint, with
 * direction 0 taken from the first curve and direction 1 from the second. Both curves are owned:
 * copies duplicate them and the destructor deletes them. The box, evaluation and NURBS form each
 * combine the two curves' own results instead of sampling the surface. Transform adjusts the base
 * point as well as the curves so that the sum stays correct.
 */
#include "ON_SumSurface.h"

#include "ON_BinaryArchive.h"

#include "ON_NurbsCurve.h"
#include "ON_NurbsSurface.h"
#include "ON_Xform.h"

#include <algorithm>
#include <utility>
#include <vector>

ON_OBJECT_IMPLEMENT(ON_SumSurface, ON_Surface, "C4CD5359-446D-4690-9FF5-29059732472B");

ON_SumSurface::ON_SumSurface(const ON_SumSurface& src)
    : ON_Surface(src), m_basepoint(src.m_basepoint), m_bbox(src.m_bbox)
{
    // Each curve is duplicated, so the copy owns separate curves.
    for (int i = 0; i < 2; ++i)
        m_curve[i] = src.m_curve[i] ? src.m_curve[i]->Duplicate() : nullptr;
}

ON_SumSurface& ON_SumSurface::operator=(const ON_SumSurface& src)
{
    if (this != &src) {
        // The duplicates are made first; swapping the arrays hands the old curves to copy, which
        // deletes them on leaving scope.
        ON_SumSurface copy(src);
        ON_Surface::operator=(src);
        std::swap(m_curve, copy.m_curve);
        m_basepoint = src.m_basepoint;
        m_bbox = src.m_bbox;
    }
    return *this;
}

ON_SumSurface::~ON_SumSurface()
{
    delete m_curve[0];
    delete m_curve[1];
}

bool ON_SumSurface::IsValid(ON_TextLog* text_log) const
{
    for (const ON_Curve* c : m_curve) {
        // Both curves must be 3-D, since Evaluate, GetBBox and GetNurbForm combine them three
        // coordinates at a time.
        if (!c || !c->IsValid(text_log) || c->Dimension() != 3)
            return false;
    }
    return m_basepoint.IsValid();
}

bool ON_SumSurface::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    double min0[3], max0[3], min1[3], max1[3];
    if (!IsValid() || !m_curve[0]->GetBBox(min0, max0) || !m_curve[1]->GetBBox(min1, max1))
        return false;
    // The box of a sum is the sum of the boxes per coordinate. Example: x ranges [0,1] and [2,5]
    // with base x 1 give [3,7].
    for (int k = 0; k < 3; ++k) {
        const double lo = min0[k] + min1[k] + m_basepoint[k];
        const double hi = max0[k] + max1[k] + m_basepoint[k];
        boxmin[k] = bGrowBox ? std::min(boxmin[k], lo) : lo;
        boxmax[k] = bGrowBox ? std::max(boxmax[k], hi) : hi;
    }
    return true;
}

bool ON_SumSurface::Transform(const ON_Xform& xform)
{
    const double* last = xform.m_xform[3];
    // Only affine transforms (last row 0 0 0 1) are accepted, so that the split into linear part
    // and translation holds.
    if (!m_curve[0] || !m_curve[1] || last[0] != 0.0 || last[1] != 0.0 || last[2] != 0.0 || last[3] != 1.0)
        return false;
    // T(c0 + c1 + b) = T(c0) + T(c1) + (L b - translation).
    const ON_3dVector translation(xform.m_xform[0][3], xform.m_xform[1][3], xform.m_xform[2][3]);
    // Each transformed curve carries the translation once, so the sum would carry it twice; the
    // base point absorbs the extra copy.
    m_basepoint = xform * m_basepoint - translation;
    return m_curve[0]->Transform(xform) && m_curve[1]->Transform(xform);
}

ON_Interval ON_SumSurface::Domain(int dir) const
{
    // Direction 0 is the first curve and direction 1 the second; any other direction gives an
    // empty interval.
    return (dir == 0 || dir == 1) && m_curve[dir] ? m_curve[dir]->Domain() : ON_Interval();
}

int ON_SumSurface::SpanCount(int dir) const
{
    return (dir == 0 || dir == 1) && m_curve[dir] ? m_curve[dir]->SpanCount() : 0;
}

int ON_SumSurface::Degree(int dir) const
{
    return (dir == 0 || dir == 1) && m_curve[dir] ? m_curve[dir]->Degree() : 0;
}

bool ON_SumSurface::Evaluate(double s, double t, int der_count, int v_stride, double* v, int side, int*) const
{
    if (!v || der_count < 0 || v_stride < 3 || !m_curve[0] || !m_curve[1])
        return false;
    // Room for the point and der_count derivatives of each curve at stride 3.
    std::vector<double> a(size_t(der_count + 1) * 3, 0.0);
    std::vector<double> b(size_t(der_count + 1) * 3, 0.0);
    // The same side is passed to both curves.
    if (!m_curve[0]->Evaluate(s, der_count, 3, a.data(), side) ||
        !m_curve[1]->Evaluate(t, der_count, 3, b.data(), side))
        return false;
    // Mixed partials vanish: only pure s and pure t derivatives remain.
    int out = 0;
    // Rows follow total order, with the s-count falling inside each order. Example: der_count 2
    // gives point, s, t, ss, st, tt, with st left at zero.
    for (int total = 0; total <= der_count; ++total) {
        for (int ks = total; ks >= 0; --ks, ++out) {
            const int kt = total - ks;
            for (int k = 0; k < 3; ++k) {
                double x = 0.0;
                if (total == 0)
                    x = a[k] + b[k] + m_basepoint[k];
                else if (kt == 0)
                    x = a[size_t(ks) * 3 + k];
                else if (ks == 0)
                    x = b[size_t(kt) * 3 + k];
                v[out * v_stride + k] = x;
            }
        }
    }
    return true;
}

int ON_SumSurface::GetNurbForm(ON_NurbsSurface& nurbs_surface, double tolerance) const
{
    if (!IsValid())
        return 0;
    ON_NurbsCurve form[2];
    int rc = 1;
    for (int i = 0; i < 2; ++i) {
        const int curve_rc = m_curve[i]->GetNurbForm(form[i], tolerance);
        if (curve_rc == 0 || form[i].Dimension() != 3)
            return 0;
        rc = std::max(rc, curve_rc);
    }
    // The surface is rational when either curve is.
    const bool rational = form[0].IsRational() || form[1].IsRational();
    if (!nurbs_surface.Create(3, rational, form[0].Order(), form[1].Order(), form[0].CVCount(),
                              form[1].CVCount()))
        return 0;
    for (int dir = 0; dir < 2; ++dir) {
        for (int k = 0; k < form[dir].KnotCount(); ++k)
            nurbs_surface.SetKnot(dir, k, form[dir].Knot(k));
    }
    // CV(i,j) = p_i + q_j + base with weight w_i*w_j. The weighted double sum factors into the two
    // curves, and the basis sums to 1, so the base point passes through unchanged and the form is
    // as exact as the curves' forms.
    for (int i = 0; i < form[0].CVCount(); ++i) {
        ON_3dPoint p;
        form[0].GetCV(i, p);
        for (int j = 0; j < form[1].CVCount(); ++j) {
            ON_3dPoint q;
            form[1].GetCV(j, q);
            const ON_3dPoint sum = p + q + m_basepoint;
            const double w = form[0].Weight(i) * form[1].Weight(j);
            nurbs_surface.SetCV(i, j, ON_4dPoint(sum.x * w, sum.y * w, sum.z * w, w));
        }
    }
    return rc;
}

bool ON_SumSurface::Write(ON_BinaryArchive& archive) const
{
    // Read expects the same order: base point, box, first curve, second curve.
    return archive.Write3dmChunkVersion(1, 0) && archive.WriteVector(m_basepoint) &&
           archive.WriteBoundingBox(m_bbox) && archive.WriteObject(m_curve[0]) &&
           archive.WriteObject(m_curve[1]);
}

bool ON_SumSurface::Read(ON_BinaryArchive& archive)
{
    // The old curves are deleted and nulled first, so a failed read leaves null or newly read
    // curves.
    for (ON_Curve*& curve : m_curve) {
        delete curve;
        curve = nullptr;
    }
    int major = 0, minor = 0;
    return archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadVector(m_basepoint) &&
           archive.ReadBoundingBox(m_bbox) && archive.ReadNestedObject(m_curve[0]) &&
           archive.ReadNestedObject(m_curve[1]);
}
