/*
 * Implements a degree-1 curve whose point i sits at parameter m_t[i]. m_pline and m_t must stay
 * the same length, and m_dim (2 or 3) limits how many coordinates are evaluated and boxed.
 * Evaluate and Trim find a span [m_t[i], m_t[i+1]] and interpolate linearly between its two
 * points. The NURBS form reuses the points as control points and the parameters as knots.
 */
#include "ON_PolylineCurve.h"

#include "ON_BinaryArchive.h"

#include "ON_GetPointListBoundingBox.h"

#include "ON_Defines.h"
#include "ON_NurbsCurve.h"
#include "ON_ParameterArray.h"

#include <algorithm>

ON_OBJECT_IMPLEMENT(ON_PolylineCurve, ON_Curve, "4ED7D4E6-E947-11D3-BFE5-0010830122F0");

ON_PolylineCurve::ON_PolylineCurve(const ON_3dPointArray& points) : m_pline(points)
{
    // n points get parameters 0 to n-1, so the domain is [0, n-1].
    m_t.Reserve(size_t(points.Count()));
    for (int i = 0; i < points.Count(); ++i)
        m_t.Append(double(i));
}

bool ON_PolylineCurve::IsValid(ON_TextLog*) const
{
    const int count = m_pline.PointCount();
    if (count < 2 || m_t.Count() != count || (m_dim != 2 && m_dim != 3))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!m_pline[i].IsValid() || !ON_IsValid(m_t[i]) || (i > 0 && !(m_t[i - 1] < m_t[i])))
            return false;
    }
    return true;
}

bool ON_PolylineCurve::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    // Only the first m_dim coordinates of each point enter the box.
    return ON_GetPointListBoundingBox(m_dim, m_pline.PointCount(), m_pline.Array(), boxmin, boxmax, bGrowBox);
}

bool ON_PolylineCurve::Transform(const ON_Xform& xform)
{
    // Only the points move; the parameters are unchanged.
    return m_pline.Transform(xform);
}

ON_Interval ON_PolylineCurve::Domain() const
{
    return ON_ParameterArrayDomain(m_t);
}

bool ON_PolylineCurve::SetDomain(double t0, double t1)
{
    return ON_ParameterArraySetDomain(m_t, t0, t1);
}

bool ON_PolylineCurve::ChangeDimension(int desired_dimension)
{
    if (desired_dimension != 2 && desired_dimension != 3)
        return false;
    if (desired_dimension == 2) {
        // Going to 2 zeroes z so that the points agree with the dimension; going to 3 leaves z as
        // it is.
        for (int i = 0; i < m_pline.PointCount(); ++i)
            m_pline[i].z = 0.0;
    }
    m_dim = desired_dimension;
    return true;
}

bool ON_PolylineCurve::GetSpanVector(double* span_vector) const
{
    if (!span_vector || m_t.Count() < 2)
        return false;
    // The caller's buffer must hold m_t.Count() values, which is SpanCount()+1.
    std::copy(m_t.Array(), m_t.Array() + m_t.Count(), span_vector);
    return true;
}

bool ON_PolylineCurve::Reverse()
{
    const int count = m_pline.PointCount();
    if (count < 2 || m_t.Count() != count)
        return false;
    std::reverse(m_pline.Array(), m_pline.Array() + count);
    ON_ParameterArrayReverse(m_t);
    return true;
}

bool ON_PolylineCurve::SetStartPoint(ON_3dPoint start_point)
{
    if (m_pline.PointCount() < 2)
        return false;
    // Only the point moves; its parameter is unchanged.
    m_pline[0] = start_point;
    return true;
}

bool ON_PolylineCurve::SetEndPoint(ON_3dPoint end_point)
{
    if (m_pline.PointCount() < 2)
        return false;
    m_pline[m_pline.PointCount() - 1] = end_point;
    return true;
}

bool ON_PolylineCurve::Evaluate(double t, int der_count, int v_stride, double* v, int side, int*) const
{
    // Each output row needs room for m_dim values.
    if (!v || der_count < 0 || v_stride < m_dim || m_t.Count() < 2 || m_t.Count() != m_pline.PointCount())
        return false;
    const int i = ON_ParameterArraySpanIndex(m_t, t, side);
    const double length = m_t[i + 1] - m_t[i];
    if (!(length > 0.0))
        return false;
    const double s = (t - m_t[i]) / length;
    const ON_3dPoint& a = m_pline[i];
    const ON_3dPoint& b = m_pline[i + 1];
    for (int k = 0; k < m_dim; ++k) {
        // Interpolating from the nearer end makes s = 0 return a exactly and s = 1 return b
        // exactly. Example: m_t [0,2], a = (0,0,0), b = (4,0,0), t = 0.5 gives s = 0.25 and x = 1.
        v[k] = s < 0.5 ? a[k] + s * (b[k] - a[k]) : b[k] - (1.0 - s) * (b[k] - a[k]);
        // The first derivative is constant on a span: (4-0)/2 = 2 in the example. Higher
        // derivatives are zero.
        if (der_count >= 1)
            v[v_stride + k] = (b[k] - a[k]) / length;
        for (int n = 2; n <= der_count; ++n)
            v[n * v_stride + k] = 0.0;
    }
    return true;
}

bool ON_PolylineCurve::Trim(const ON_Interval& domain)
{
    const ON_Interval d = Domain();
    const double t0 = std::max(domain[0], d[0]);
    const double t1 = std::min(domain[1], d[1]);
    if (!domain.IsIncreasing() || !d.IsIncreasing() || !(t0 < t1))
        return false;
    ON_Polyline points;
    ON_SimpleArray<double> params;
    // The ends come from PointAt, and only points strictly inside the cut are kept. Example:
    // parameters 0,1,2,3 trimmed to [0.5,2] give points at 0.5, 1 and 2.
    points.Append(PointAt(t0));
    params.Append(t0);
    for (int i = 0; i < m_t.Count(); ++i) {
        if (m_t[i] > t0 && m_t[i] < t1) {
            points.Append(m_pline[i]);
            params.Append(m_t[i]);
        }
    }
    points.Append(PointAt(t1));
    params.Append(t1);
    m_pline = points;
    m_t = params;
    return true;
}

int ON_PolylineCurve::GetNurbForm(ON_NurbsCurve& nurbs_curve, double, const ON_Interval* subdomain) const
{
    ON_PolylineCurve piece(*this);
    if ((subdomain && !piece.Trim(*subdomain)) || !piece.IsValid())
        return 0;
    const int count = piece.PointCount();
    // Order 2 with count control points needs count knots, so each parameter becomes one knot. The
    // result is non-rational and exact, so tolerance is unused and 1 is returned.
    if (!nurbs_curve.Create(m_dim, false, 2, count))
        return 0;
    for (int i = 0; i < count; ++i) {
        nurbs_curve.SetCV(i, piece.m_pline[i]);
        nurbs_curve.SetKnot(i, piece.m_t[i]);
    }
    return 1;
}

bool ON_PolylineCurve::Write(ON_BinaryArchive& archive) const
{
    // Read expects the same order: points, parameters, dimension.
    return archive.Write3dmChunkVersion(1, 0) && archive.WriteArray(m_pline) && archive.WriteArray(m_t) &&
           archive.WriteInt(m_dim);
}

bool ON_PolylineCurve::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    const bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadArray(m_pline) &&
                    archive.ReadArray(m_t) && archive.ReadInt(m_dim);
    // Any value other than 2 becomes 3, including after a failed read.
    if (m_dim != 2)
        m_dim = 3;
    return ok;
}
