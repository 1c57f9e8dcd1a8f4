/*
 * Implements a curve made of owned segment curves laid end to end: m_t holds one more parameter
 * than there are segments, and segment i is mapped linearly from [m_t[i], m_t[i+1]] onto its own
 * domain. Append grows both arrays together. IsValid checks that the arrays agree and that the
 * parameters increase, and Reverse, Evaluate, GetSpanVector, Trim and GetNurbForm check this
 * before indexing m_t[i+1]. Evaluation, span vectors, trimming and NURBS conversion all turn a
 * poly-curve parameter into a segment parameter with the same linear rate. Read flattens nested
 * poly curves and then rebuilds the parameters from the segments' domains.
 */
#include "ON_PolyCurve.h"

#include "ON_BinaryArchive.h"

#include "ON_Defines.h"
#include "ON_NurbsCurve.h"
#include "ON_ParameterArray.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Registers the class and its class id with ON_Curve as the base; the ON_PolyCurve::Cast call in
// Read depends on this registration.
ON_OBJECT_IMPLEMENT(ON_PolyCurve, ON_Curve, "4ED7D4E0-E947-11D3-BFE5-0010830122F0");

bool ON_PolyCurve::Append(ON_Curve* curve)
{
    if (!curve)
        return false;
    // The poly curve owns the segment even when its domain is unusable: it
    // then gets an empty span, which leaves the poly curve invalid.
    const ON_Interval d = curve->Domain();
    // An unusable domain adds length 0, so m_t repeats its last value and the strict-increase test
    // in IsValid later fails. Example: appending a segment on [2,5] to an empty curve gives m_t
    // {2,5}; then one on [0,1] gives {2,5,6}.
    const bool usable = d.IsIncreasing();
    const double length = usable ? d.Length() : 0.0;
    if (m_t.Count() == 0)
        m_t.Append(usable ? d[0] : 0.0);
    m_t.Append(m_t[m_t.Count() - 1] + length);
    m_segment.Append(curve);
    return usable;
}

ON_Curve* ON_PolyCurve::SegmentCurve(int i) const
{
    return i >= 0 && i < m_segment.Count() ? m_segment[i] : nullptr;
}

ON_Interval ON_PolyCurve::SegmentDomain(int i) const
{
    // Both ends of the span are needed, so i must be below m_t.Count()-1; any other index gives an
    // empty interval.
    if (i < 0 || i + 1 >= m_t.Count())
        return ON_Interval();
    return ON_Interval(m_t[i], m_t[i + 1]);
}

void ON_PolyCurve::Destroy()
{
    m_segment.Destroy();
    m_t.Destroy();
}

bool ON_PolyCurve::IsValid(ON_TextLog*) const
{
    const int count = m_segment.Count();
    // The parameter array must be exactly one longer than the segment array, and an empty curve is
    // invalid.
    if (count < 1 || m_t.Count() != count + 1)
        return false;
    for (int i = 0; i < count; ++i) {
        // The negated less-than also rejects NaN parameters. The final end m_t[count] is checked
        // only by being greater than its predecessor.
        if (!m_segment[i] || !m_segment[i]->IsValid() || !(m_t[i] < m_t[i + 1]) || !ON_IsValid(m_t[i]))
            return false;
    }
    return true;
}

int ON_PolyCurve::Dimension() const
{
    // The dimension is taken from the first segment alone; later segments are not compared.
    return m_segment.Count() > 0 && m_segment[0] ? m_segment[0]->Dimension() : 0;
}

bool ON_PolyCurve::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    bool rc = false;
    for (int i = 0; i < m_segment.Count(); ++i) {
        // Once a segment has filled the box, rc makes every later call grow it instead of
        // resetting it. Null segments are skipped, and the result is false when no segment gave a
        // box.
        if (m_segment[i] && m_segment[i]->GetBBox(boxmin, boxmax, bGrowBox || rc))
            rc = true;
    }
    return rc;
}

bool ON_PolyCurve::Transform(const ON_Xform& xform)
{
    bool rc = m_segment.Count() > 0;
    for (int i = 0; i < m_segment.Count(); ++i)
        rc = m_segment[i] && m_segment[i]->Transform(xform) && rc;
    return rc;
}

ON_Interval ON_PolyCurve::Domain() const
{
    return ON_ParameterArrayDomain(m_t);
}

bool ON_PolyCurve::SetDomain(double t0, double t1)
{
    return ON_ParameterArraySetDomain(m_t, t0, t1);
}

bool ON_PolyCurve::ChangeDimension(int desired_dimension)
{
    bool rc = true;
    for (int i = 0; i < m_segment.Count(); ++i)
        rc = m_segment[i] && m_segment[i]->ChangeDimension(desired_dimension) && rc;
    return rc;
}

int ON_PolyCurve::SpanCount() const
{
    int count = 0;
    for (int i = 0; i < m_segment.Count(); ++i) {
        // A null segment makes the whole count 0 rather than a partial sum.
        if (!m_segment[i])
            return 0;
        count += m_segment[i]->SpanCount();
    }
    return count;
}

bool ON_PolyCurve::GetSpanVector(double* span_vector) const
{
    // IsValid guarantees that m_t matches the segments and that each segment's domain has a
    // nonzero length, which the division below needs. The caller's buffer must hold SpanCount()+1
    // values.
    if (!span_vector || !IsValid())
        return false;
    int n = 0;
    span_vector[n++] = m_t[0];
    std::vector<double> spans;
    for (int i = 0; i < m_segment.Count(); ++i) {
        const ON_Curve* c = m_segment[i];
        // Each segment's vector has SpanCount()+1 entries. Only its interior breaks are mapped;
        // its ends are replaced by m_t values, so neighbouring segments share one exact break.
        // Example: breaks {0,1,4} on a segment spanning [10,12] add 10 + 1/4*2 = 10.5 and then 12.
        spans.resize(size_t(c->SpanCount()) + 1);
        if (!c->GetSpanVector(spans.data()))
            return false;
        const ON_Interval d = c->Domain();
        // Map the segment's breaks into this curve's parameters.
        for (size_t k = 1; k + 1 < spans.size(); ++k)
            span_vector[n++] = m_t[i] + (spans[k] - d[0]) / d.Length() * (m_t[i + 1] - m_t[i]);
        span_vector[n++] = m_t[i + 1];
    }
    return true;
}

int ON_PolyCurve::Degree() const
{
    int degree = 0;
    for (int i = 0; i < m_segment.Count(); ++i) {
        if (!m_segment[i])
            return 0;
        // The curve reports the highest segment degree.
        degree = std::max(degree, m_segment[i]->Degree());
    }
    return degree;
}

bool ON_PolyCurve::Reverse()
{
    const int count = m_segment.Count();
    if (count < 1 || m_t.Count() != count + 1)
        return false;
    for (int i = 0; i < count; ++i) {
        // Each segment reverses its own direction first; then the order of the segments and the
        // parameter array are reversed too. Without the second step the chain would still run in
        // its old order.
        if (!m_segment[i] || !m_segment[i]->Reverse())
            return false;
    }
    std::reverse(m_segment.Array(), m_segment.Array() + count);
    ON_ParameterArrayReverse(m_t);
    return true;
}

bool ON_PolyCurve::SetStartPoint(ON_3dPoint start_point)
{
    ON_Curve* first = SegmentCurve(0);
    // An empty curve gives a null segment and so false. Only the first segment's start moves; the
    // parameters are unchanged.
    return first && first->SetStartPoint(start_point);
}

bool ON_PolyCurve::SetEndPoint(ON_3dPoint end_point)
{
    // With no segments the index is -1, and SegmentCurve returns null.
    ON_Curve* last = SegmentCurve(Count() - 1);
    return last && last->SetEndPoint(end_point);
}

bool ON_PolyCurve::Evaluate(double t, int der_count, int v_stride, double* v, int side, int*) const
{
    if (!v || der_count < 0 || m_t.Count() < 2 || m_t.Count() != m_segment.Count() + 1)
        return false;
    const int i = ON_ParameterArraySpanIndex(m_t, t, side);
    const ON_Curve* c = m_segment[i];
    if (!c)
        return false;
    const ON_Interval d = c->Domain();
    const double span = m_t[i + 1] - m_t[i];
    if (!(span > 0.0) || !d.IsIncreasing())
        return false;
    // Linear map onto the segment's domain; derivatives scale by its rate.
    const double rate = d.Length() / span;
    // Example: span [10,12] over a segment on [0,1] gives rate 0.5; t = 11 maps to s = 0.5.
    const double s = d[0] + (t - m_t[i]) * rate;
    if (!c->Evaluate(s, der_count, v_stride, v, side))
        return false;
    double scale = 1.0;
    // The n-th derivative is scaled by rate to the power n: with rate 0.5, the first derivative is
    // halved and the second quartered. Only the first Dimension() values of each row are scaled.
    for (int n = 1; n <= der_count; ++n) {
        scale *= rate;
        for (int k = 0; k < c->Dimension(); ++k)
            v[n * v_stride + k] *= scale;
    }
    return true;
}

bool ON_PolyCurve::Trim(const ON_Interval& domain)
{
    const ON_Interval d = Domain();
    const double t0 = std::max(domain[0], d[0]);
    const double t1 = std::min(domain[1], d[1]);
    // The request is first clamped to the curve's own domain; nothing is changed when no part of
    // it overlaps.
    if (!domain.IsIncreasing() || !IsValid() || !(t0 < t1))
        return false;
    // The sides passed are 1 at the start cut and -1 at the end cut, which matters when a cut
    // falls exactly on a break between segments.
    const int i0 = ON_ParameterArraySpanIndex(m_t, t0, 1);
    const int i1 = ON_ParameterArraySpanIndex(m_t, t1, -1);
    ON_PolyCurve kept;
    for (int i = i0; i <= i1; ++i) {
        ON_Curve* c = m_segment[i]->Duplicate();
        const ON_Interval cd = c->Domain();
        const double rate = cd.Length() / (m_t[i + 1] - m_t[i]);
        const double a = std::max(t0, m_t[i]);
        const double b = std::min(t1, m_t[i + 1]);
        const ON_Interval piece(cd[0] + (a - m_t[i]) * rate, cd[0] + (b - m_t[i]) * rate);
        // Only segments cut inside their span are trimmed; segments covered whole are kept as
        // unchanged duplicates. Example: span [10,12], segment [0,1], a = 11 gives piece [0.5,1].
        if ((a > m_t[i] || b < m_t[i + 1]) && !c->Trim(piece)) {
            delete c;
            return false;
        }
        kept.m_segment.Append(c);
        // Kept parameters stay in this curve's own values, so the trimmed Domain() is exactly
        // [t0,t1].
        if (kept.m_t.Count() == 0)
            kept.m_t.Append(a);
        kept.m_t.Append(b);
    }
    m_segment = kept.m_segment;
    m_t = kept.m_t;
    return true;
}

int ON_PolyCurve::GetNurbForm(ON_NurbsCurve& nurbs_curve, double tolerance,
                              const ON_Interval* subdomain) const
{
    // Works on a copy, so trimming to subdomain leaves this curve untouched.
    ON_PolyCurve piece(*this);
    if ((subdomain && !piece.Trim(*subdomain)) || !piece.IsValid())
        return 0;
    int rc = 1;
    ON_NurbsCurve joined;
    ON_NurbsCurve segment;
    for (int i = 0; i < piece.Count(); ++i) {
        const int segment_rc = piece.m_segment[i]->GetNurbForm(segment, tolerance);
        // Each segment's form is reparameterized to its span, so the joined knots follow this
        // curve's parameters. Any segment returning 0 fails the whole conversion.
        if (segment_rc == 0 || !segment.SetDomain(piece.m_t[i], piece.m_t[i + 1]))
            return 0;
        rc = std::max(rc, segment_rc);
        if (i == 0)
            joined = segment;
        else if (!joined.Append(segment))
            return 0;
    }
    // nurbs_curve is assigned only after every segment has joined.
    nurbs_curve = joined;
    return rc;
}

int ON_PolyCurve::HasNurbForm() const
{
    // An empty curve has no form. Otherwise the highest segment result wins, and any null segment
    // or 0 result gives 0.
    int rc = m_segment.Count() > 0 ? 1 : 0;
    for (int i = 0; i < m_segment.Count(); ++i) {
        const int segment_rc = m_segment[i] ? m_segment[i]->HasNurbForm() : 0;
        if (segment_rc == 0)
            return 0;
        rc = std::max(rc, segment_rc);
    }
    return rc;
}

bool ON_PolyCurve::Write(ON_BinaryArchive& archive) const
{
    // The box written has min x above max x, so it holds no real extent. The two zero ints fill
    // the fields that Read takes as reserved.
    const ON_BoundingBox unset_box(ON_3dPoint(1.0, 0.0, 0.0), ON_3dPoint(-1.0, 0.0, 0.0));
    bool ok = archive.Write3dmChunkVersion(1, 0) && archive.WriteInt(m_segment.Count()) &&
              archive.WriteInt(0) && archive.WriteInt(0) && archive.WriteBoundingBox(unset_box) &&
              archive.WriteArray(m_t);
    for (int i = 0; ok && i < m_segment.Count(); ++i)
        ok = archive.WriteObject(m_segment[i]);
    return ok;
}

// Nested poly curves of older files are flattened into their segments.
bool ON_PolyCurve::Read(ON_BinaryArchive& archive)
{
    // Clears first, so reading always starts from an empty curve.
    Destroy();
    int major = 0, minor = 0, count = 0, reserved[2];
    ON_BoundingBox box;
    ON_SimpleArray<double> t;
    if (!archive.Read3dmChunkVersion(major, minor) || major != 1 || !archive.ReadCount(count, 8) ||
        !archive.ReadInt(2, reserved) || !archive.ReadBoundingBox(box) || !archive.ReadArray(t) ||
        t.Count() != count + 1)
        return false;
    for (int i = 0; i < count; ++i) {
        ON_Curve* segment = nullptr;
        // A failed or null segment stops the read with the segments read so far kept.
        if (!archive.ReadNestedObject(segment) || !segment)
            return false;
        // For a nested poly curve, duplicates of its segments are appended and the nested object
        // is deleted.
        ON_PolyCurve* nested = ON_PolyCurve::Cast(segment);
        if (!nested) {
            m_segment.Append(segment);
            continue;
        }
        for (int j = 0; j < nested->m_segment.Count(); ++j)
            m_segment.Append(nested->m_segment[j]->Duplicate());
        delete nested;
    }
    // Equal counts mean nothing was flattened, or a nested curve had exactly one segment, so the
    // stored parameters still fit. Example: two stored segments, the second a poly curve of three,
    // give four segments and take the rebuild path.
    if (m_segment.Count() == count) {
        m_t = t;
        return true;
    }
    // Flattened: the parameters come from the segments' own domains.
    ON_CurveArray segments;
    // Append recomputes m_t from the segments' domains, starting at the first segment's domain
    // start, so the stored parameterization is replaced.
    segments = m_segment;
    Destroy();
    for (int i = 0; i < segments.Count(); ++i)
        Append(segments[i]->Duplicate());
    return true;
}
