/*
 * Wraps an ON_Line as a degree-1 curve whose domain m_t maps linearly onto the segment, with m_dim
 * choosing 2 or 3 coordinates for boxes, evaluation and NURBS output. Evaluate, Trim and
 * GetNurbForm all go through that mapping, and Reverse and Trim keep the line and the domain in
 * step.
 */
#include "ON_LineCurve.h"

#include "ON_BinaryArchive.h"

#include "ON_GetPointListBoundingBox.h"

#include "ON_Defines.h"
#include "ON_NurbsCurve.h"

#include <algorithm>

ON_OBJECT_IMPLEMENT(ON_LineCurve, ON_Curve, "4ED7D4DB-E947-11D3-BFE5-0010830122F0");

ON_LineCurve::ON_LineCurve() = default;

ON_LineCurve::ON_LineCurve(const ON_Line& line) : m_line(line)
{
    const double length = line.Length();
    // Using the length as the domain gives a unit first derivative; a near-zero length would give
    // a degenerate domain, hence [0, 1].
    m_t.Set(0.0, length > ON_ZERO_TOLERANCE ? length : 1.0);
}

ON_LineCurve::ON_LineCurve(const ON_3dPoint& from, const ON_3dPoint& to) : ON_LineCurve(ON_Line(from, to)) {}

ON_LineCurve::ON_LineCurve(const ON_Line& line, double t0, double t1) : m_line(line), m_t(t0, t1) {}

bool ON_LineCurve::IsValid(ON_TextLog*) const
{
    return m_t.IsIncreasing() && m_line.IsValid() && (m_dim == 2 || m_dim == 3);
}

bool ON_LineCurve::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    const ON_3dPoint ends[2] = {m_line.from, m_line.to};
    return ON_GetPointListBoundingBox(m_dim, 2, ends, boxmin, boxmax, bGrowBox);
}

bool ON_LineCurve::Transform(const ON_Xform& xform)
{
    return m_line.Transform(xform);
}

bool ON_LineCurve::SetDomain(double t0, double t1)
{
    // !(t0 < t1) also rejects NaN, and ON_IsValid rejects unset ends.
    if (!(t0 < t1) || !ON_IsValid(t0) || !ON_IsValid(t1))
        return false;
    m_t.Set(t0, t1);
    return true;
}

bool ON_LineCurve::ChangeDimension(int desired_dimension)
{
    if (desired_dimension != 2 && desired_dimension != 3)
        return false;
    if (desired_dimension == 2)
        m_line.from.z = m_line.to.z = 0.0;
    m_dim = desired_dimension;
    return true;
}

bool ON_LineCurve::Reverse()
{
    std::swap(m_line.from, m_line.to);
    // For [0, 10] the domain becomes [-10, 0], so the point that was at t lies at -t afterwards.
    m_t.Set(-m_t[1], -m_t[0]);
    return true;
}

bool ON_LineCurve::SetStartPoint(ON_3dPoint start_point)
{
    m_line.from = start_point;
    return true;
}

bool ON_LineCurve::SetEndPoint(ON_3dPoint end_point)
{
    m_line.to = end_point;
    return true;
}

bool ON_LineCurve::Evaluate(double t, int der_count, int v_stride, double* v, int, int*) const
{
    // v must hold (der_count + 1) * v_stride doubles; side and hint are not used.
    if (!v || der_count < 0 || v_stride < m_dim || m_t.Length() == 0.0)
        return false;
    // Domain [0, 10] and t = 5 give s = 0.5, the midpoint, and a first derivative of Direction() /
    // 10; all higher derivatives are zero.
    const double s = (t - m_t[0]) / m_t.Length();
    const ON_3dPoint p = m_line.PointAt(s);
    const ON_3dVector d = m_line.Direction() / m_t.Length();
    for (int k = 0; k < m_dim; ++k) {
        v[k] = p[k];
        if (der_count >= 1)
            v[v_stride + k] = d[k];
        for (int n = 2; n <= der_count; ++n)
            v[n * v_stride + k] = 0.0;
    }
    return true;
}

bool ON_LineCurve::Trim(const ON_Interval& domain)
{
    // Intersects with the current domain: [0, 10] trimmed to [2, 20] keeps [2, 10].
    const double t0 = std::max(domain[0], m_t[0]);
    const double t1 = std::min(domain[1], m_t[1]);
    if (!domain.IsIncreasing() || !(t0 < t1))
        return false;
    // Both points come from the untrimmed curve, before m_line and m_t change.
    const ON_3dPoint from = PointAt(t0);
    const ON_3dPoint to = PointAt(t1);
    m_line = ON_Line(from, to);
    m_t.Set(t0, t1);
    return true;
}

int ON_LineCurve::GetNurbForm(ON_NurbsCurve& nurbs_curve, double, const ON_Interval* subdomain) const
{
    ON_LineCurve piece(*this);
    if (subdomain && !piece.Trim(*subdomain))
        return 0;
    // Two control points at order 2 give a single straight span; the tolerance argument is
    // ignored.
    if (!nurbs_curve.Create(m_dim, false, 2, 2))
        return 0;
    nurbs_curve.SetCV(0, piece.m_line.from);
    nurbs_curve.SetCV(1, piece.m_line.to);
    nurbs_curve.SetKnot(0, piece.m_t[0]);
    nurbs_curve.SetKnot(1, piece.m_t[1]);
    return piece.m_t.IsIncreasing() ? 1 : 0;
}

bool ON_LineCurve::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 0) && archive.WriteLine(m_line) && archive.WriteInterval(m_t) &&
           archive.WriteInt(m_dim);
}

bool ON_LineCurve::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    const bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadLine(m_line) &&
                    archive.ReadInterval(m_t) && archive.ReadInt(m_dim);
    // Any dimension other than 2, including one left by a failed read, becomes 3.
    if (m_dim != 2)
        m_dim = 3;
    return ok;
}
