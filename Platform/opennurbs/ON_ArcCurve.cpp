/*
 * Wraps an ON_Arc as a degree-2 curve whose parameter in m_t maps linearly onto the arc's angle
 * interval, with m_dim choosing 2-D or 3-D output. Evaluate, Trim and GetNurbForm all use the same
 * rate, sweep over domain length, so trimming keeps angle and parameter aligned. Reverse and Trim
 * edit m_arc and m_t together, and Write and Read store arc, domain and dimension in that order.
 */
#include "ON_ArcCurve.h"

#include "ON_BinaryArchive.h"

#include "ON_IsSimilarity.h"
#include "ON_NurbsCurve.h"

#include <algorithm>
#include <cmath>

ON_OBJECT_IMPLEMENT(ON_ArcCurve, ON_Curve, "CF33BE2A-09B4-11D4-BFFB-0010830122F0");

namespace {

// A zero-length arc would give [0, 0], which is not increasing; [0, 1] keeps the domain usable.
ON_Interval LengthDomain(const ON_Arc& arc)
{
    const double length = arc.Length();
    return ON_Interval(0.0, length > 0.0 ? length : 1.0);
}

} // namespace

ON_ArcCurve::ON_ArcCurve()
{
    m_t = LengthDomain(m_arc);
}

ON_ArcCurve::ON_ArcCurve(const ON_Arc& arc) : m_arc(arc), m_t(LengthDomain(arc)) {}

ON_ArcCurve::ON_ArcCurve(const ON_Arc& arc, double t0, double t1) : m_arc(arc), m_t(t0, t1) {}

ON_ArcCurve::ON_ArcCurve(const ON_Circle& circle) : ON_ArcCurve(ON_Arc(circle, 2.0 * ON_PI)) {}

ON_ArcCurve::ON_ArcCurve(const ON_Circle& circle, double t0, double t1)
    : ON_ArcCurve(ON_Arc(circle, 2.0 * ON_PI), t0, t1)
{
}

bool ON_ArcCurve::IsValid(ON_TextLog*) const
{
    return m_t.IsIncreasing() && m_arc.IsValid() && (m_dim == 2 || m_dim == 3);
}

bool ON_ArcCurve::GetBBox(double* boxmin, double* boxmax, bool bGrowBox) const
{
    if (!boxmin || !boxmax || !m_arc.m_angle.IsIncreasing())
        return false;
    // Each coordinate is c + r*(cos a * x + sin a * y): its extremes lie at
    // the ends and where the angle is atan2(y, x) or that plus pi.
    const ON_Plane& pl = m_arc.plane;
    const double a0 = m_arc.m_angle[0];
    const double a1 = m_arc.m_angle[1];
    for (int k = 0; k < m_dim; ++k) {
        auto coord = [&](double a) {
            return pl.origin[k] + m_arc.radius * (std::cos(a) * pl.xaxis[k] + std::sin(a) * pl.yaxis[k]);
        };
        double lo = std::min(coord(a0), coord(a1));
        double hi = std::max(coord(a0), coord(a1));
        const double peak = std::atan2(pl.yaxis[k], pl.xaxis[k]);
        // Candidates are peak + n*pi for n from -4 to 4; only those strictly inside the interval
        // count, since the ends are already in lo and hi.
        for (int n = -4; n <= 4; ++n) {
            const double a = peak + n * ON_PI;
            if (a > a0 && a < a1) {
                lo = std::min(lo, coord(a));
                hi = std::max(hi, coord(a));
            }
        }
        boxmin[k] = bGrowBox ? std::min(boxmin[k], lo) : lo;
        boxmax[k] = bGrowBox ? std::max(boxmax[k], hi) : hi;
    }
    return true;
}

bool ON_ArcCurve::Transform(const ON_Xform& xform)
{
    // Any other transformation would bend the arc into an ellipse.
    if (!ON_IsSimilarity(xform))
        return false;
    return m_arc.Transform(xform);
}

bool ON_ArcCurve::SetDomain(double t0, double t1)
{
    // A NaN makes t0 < t1 false, so it is refused along with equal, reversed and infinite ends.
    if (!(t0 < t1) || !std::isfinite(t0) || !std::isfinite(t1))
        return false;
    m_t.Set(t0, t1);
    return true;
}

bool ON_ArcCurve::ChangeDimension(int desired_dimension)
{
    if (desired_dimension == 3) {
        m_dim = 3;
        return true;
    }
    // A 2-D arc must lie in a plane parallel to world XY.
    if (desired_dimension != 2 || std::fabs(std::fabs(m_arc.plane.zaxis.z) - 1.0) > ON_ZERO_TOLERANCE)
        return false;
    // Projects the arc onto world XY; the equation is refreshed because the origin moved.
    m_arc.plane.origin.z = 0.0;
    m_arc.plane.UpdateEquation();
    m_dim = 2;
    return true;
}

bool ON_ArcCurve::Reverse()
{
    // Mirror the frame (y and z flip) so the same points run backwards.
    m_arc.plane.yaxis = -m_arc.plane.yaxis;
    m_arc.plane.zaxis = -m_arc.plane.zaxis;
    m_arc.plane.UpdateEquation();
    // Negating y keeps each point, since cos(-a)x + sin(-a)(-y) equals cos(a)x + sin(a)y. Negating
    // and swapping the ends keeps both intervals increasing, e.g. angles [0, pi/2] become [-pi/2,
    // 0].
    m_arc.m_angle.Set(-m_arc.m_angle[1], -m_arc.m_angle[0]);
    m_t.Set(-m_t[1], -m_t[0]);
    return true;
}

bool ON_ArcCurve::Evaluate(double t, int der_count, int v_stride, double* v, int, int*) const
{
    if (!v || der_count < 0 || v_stride < m_dim || m_t.Length() == 0.0)
        return false;
    // This is da/dt: a half turn on domain [0, 10] gives pi/10 radians per unit, so t = 5 lands
    // pi/2 past the start angle.
    const double rate = m_arc.AngleRadians() / m_t.Length();
    const double a = m_arc.m_angle[0] + (t - m_t[0]) * rate;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const ON_Plane& pl = m_arc.plane;
    double scale = m_arc.radius;
    for (int n = 0; n <= der_count; ++n) {
        // The n-th derivative of (cos, sin) is (cos, sin) turned by n quarter turns.
        const double cn[4] = {c, -s, -c, s};
        const double sn[4] = {s, c, -s, -c};
        for (int k = 0; k < m_dim; ++k) {
            v[n * v_stride + k] = scale * (cn[n % 4] * pl.xaxis[k] + sn[n % 4] * pl.yaxis[k]);
            if (n == 0)
                v[k] += pl.origin[k];
        }
        // Chain rule: each further derivative gains a factor of rate, so order n is scaled by
        // radius*rate^n; with radius 2 and rate 0.5 the first derivative has length 1.
        scale *= rate;
    }
    return true;
}

bool ON_ArcCurve::Trim(const ON_Interval& domain)
{
    // The request is clipped to the current domain; an interval disjoint from it, or not
    // increasing, is refused.
    const double t0 = std::max(domain[0], m_t[0]);
    const double t1 = std::min(domain[1], m_t[1]);
    if (!domain.IsIncreasing() || !(t0 < t1))
        return false;
    // The rate is taken before m_t changes. Example: angles [0, pi], domain [0, 10], trim to [2,
    // 20] gives domain [2, 10] and angles [0.2pi, pi].
    const double rate = m_arc.AngleRadians() / m_t.Length();
    const double a0 = m_arc.m_angle[0];
    m_arc.m_angle.Set(a0 + (t0 - m_t[0]) * rate, a0 + (t1 - m_t[0]) * rate);
    m_t.Set(t0, t1);
    return true;
}

int ON_ArcCurve::GetNurbForm(ON_NurbsCurve& nurbs_curve, double, const ON_Interval* subdomain) const
{
    ON_ArcCurve piece(*this);
    if ((subdomain && !piece.Trim(*subdomain)) || !piece.IsValid())
        return 0;
    const ON_Arc& arc = piece.m_arc;
    const double sweep = arc.AngleRadians();
    // As genuine files have it: one span up to a quarter turn, two up to a
    // half turn, four beyond (a hair over a bound still counts as within).
    const double slack = 1.0 + 2.0 * ON_SQRT_EPSILON;
    const int spans = sweep <= 0.5 * ON_PI * slack ? 1 : sweep <= ON_PI * slack ? 2 : 4;
    const double step = sweep / spans;
    // Middle-CV weight cos(step/2): for a full circle the step is pi/2 and the weight is about
    // 0.7071.
    const double w = std::cos(0.5 * step);
    // Degree 2, rational, 2*spans+1 CVs: span ends sit at even indices, tangent-intersection
    // points at odd ones.
    if (!nurbs_curve.Create(m_dim, true, 3, 2 * spans + 1))
        return 0;
    const ON_3dPoint center = arc.Center();
    for (int i = 0; i <= spans; ++i) {
        const double a = arc.m_angle[0] + i * step;
        nurbs_curve.SetCV(2 * i, arc.PointAt(a));
        if (i < spans) {
            // The middle CV sits where the end tangents meet, weighted cos(step/2).
            const ON_3dPoint mid = center + (arc.PointAt(a + 0.5 * step) - center) / w;
            nurbs_curve.SetCV(2 * i + 1, ON_4dPoint(mid.x * w, mid.y * w, mid.z * w, w));
        }
    }
    const ON_Interval& d = piece.m_t;
    for (int i = 0; i <= spans; ++i) {
        // Each knot is doubled, giving 2*spans+2 knots; the last uses d[1] itself so the domain
        // end is exact rather than interpolated.
        const double k = i == spans ? d[1] : d.ParameterAt(double(i) / spans);
        nurbs_curve.SetKnot(2 * i, k);
        nurbs_curve.SetKnot(2 * i + 1, k);
    }
    return 1;
}

bool ON_ArcCurve::Write(ON_BinaryArchive& archive) const
{
    return archive.Write3dmChunkVersion(1, 0) && archive.WriteArc(m_arc) && archive.WriteInterval(m_t) &&
           archive.WriteInt(m_dim);
}

bool ON_ArcCurve::Read(ON_BinaryArchive& archive)
{
    int major = 0, minor = 0;
    const bool ok = archive.Read3dmChunkVersion(major, minor) && major == 1 && archive.ReadArc(m_arc) &&
                    archive.ReadInterval(m_t) && archive.ReadInt(m_dim);
    // Any dimension but 2 becomes 3, even when the read failed part way.
    if (m_dim != 2)
        m_dim = 3;
    return ok;
}
