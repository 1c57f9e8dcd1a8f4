#include "KorCurve.h"

#include <cmath>
#include <vector>

#include "KorNurbsCurve.h"
#include "ON_Defines.h"

namespace {

constexpr double kRelativeTolerance = 1e-8;

// The tolerance of the curve's size, or false when the curve is invalid,
// has a weight that is not positive, or has no extent at all.
bool ToleranceOf(const ON_NurbsCurve& curve, double& tolerance)
{
    if (!curve.IsValid())
        return false;
    ON_3dPoint lo, hi, cv;
    for (int i = 0; i < curve.CVCount(); ++i) {
        if (!(curve.Weight(i) > 0.0))
            return false;
        curve.GetCV(i, cv);
        for (int k = 0; k < 3; ++k) {
            lo[k] = i == 0 ? cv[k] : std::fmin(lo[k], cv[k]);
            hi[k] = i == 0 ? cv[k] : std::fmax(hi[k], cv[k]);
        }
    }
    const double size = (hi - lo).Length();
    tolerance = kRelativeTolerance * size;
    return std::isfinite(size) && size > 0.0;
}

// Calls visit with parameters that pin down the curve's shape, 2 * degree + 3
// per span, both ends included, until visit returns false. A circle's
// distance condition is a polynomial of degree 2 * degree per span (over the
// weight squared), so it holding at more points than that means it holds on
// the whole span.
template <class Visit> bool VisitSamples(const ON_NurbsCurve& curve, Visit visit)
{
    const int spans = curve.SpanCount();
    std::vector<double> breaks(size_t(spans) + 1);
    curve.GetSpanVector(breaks.data());
    const int perSpan = 2 * curve.Degree() + 3;
    for (int s = 0; s < spans; ++s)
        for (int k = 0; k < perSpan; ++k)
            if (!visit(breaks[s] + (breaks[s + 1] - breaks[s]) * k / perSpan))
                return false;
    return visit(breaks[spans]);
}

struct ArcFit
{
    ON_Plane plane;
    double radius = 0.0;
    double sweep = 0.0;
};

// The circle through three points of the curve, its plane oriented along the
// curve, checked against the curve at every sample parameter.
bool FitArc(const ON_NurbsCurve& curve, ArcFit& fit)
{
    double tolerance = 0.0;
    if (!ToleranceOf(curve, tolerance) || curve.Degree() < 2)
        return false;
    const ON_Interval domain = curve.Domain();
    const ON_3dPoint start = curve.PointAtStart();
    const ON_3dPoint end = curve.PointAtEnd();
    const bool closed = start.DistanceTo(end) <= tolerance;
    const ON_3dPoint p1 = curve.PointAt(domain.ParameterAt(closed ? 1.0 / 3.0 : 0.5));
    const ON_3dPoint p2 = closed ? curve.PointAt(domain.ParameterAt(2.0 / 3.0)) : end;

    const ON_3dVector u = p1 - start;
    const ON_3dVector v = p2 - start;
    const ON_3dVector w = ON_CrossProduct(u, v);
    const double ww = w * w;
    if (!(w.Length() > tolerance * std::fmax(u.Length(), v.Length())))
        return false; // the three points are in line
    const ON_3dPoint centre =
        start + (ON_CrossProduct(v, w) * (u * u) + ON_CrossProduct(w, u) * (v * v)) / (2.0 * ww);
    const double radius = start.DistanceTo(centre);
    if (!(radius > tolerance) ||
        !fit.plane.CreateFromFrame(centre, start - centre, ON_CrossProduct(w, start - centre)))
        return false;

    const double angleTolerance = tolerance / radius;
    const ON_Plane& plane = fit.plane;
    double previous = 0.0;
    double sweep = 0.0;
    const bool onCircle = VisitSamples(curve, [&](double t) {
        const ON_3dVector r = curve.PointAt(t) - centre;
        if (std::fabs(r.Length() - radius) > tolerance || std::fabs(r * plane.zaxis) > tolerance)
            return false;
        const double angle = std::atan2(r * plane.yaxis, r * plane.xaxis);
        double step = angle - previous;
        if (step > ON_PI)
            step -= 2.0 * ON_PI;
        else if (step <= -ON_PI)
            step += 2.0 * ON_PI;
        sweep += step;
        previous = angle;
        return step >= -angleTolerance; // else it turns back
    });
    if (!onCircle)
        return false;
    if (closed) {
        // Once round, not twice.
        if (sweep < ON_PI || sweep > 3.0 * ON_PI)
            return false;
        sweep = 2.0 * ON_PI;
    }
    if (!(sweep > angleTolerance) || sweep > 2.0 * ON_PI + angleTolerance)
        return false;
    fit.radius = radius;
    fit.sweep = std::fmin(sweep, 2.0 * ON_PI);
    return true;
}

} // namespace

int KorCurve::IsLine(const ON_NurbsCurve& curve, ON_Line& line)
{
    double tolerance = 0.0;
    if (!ToleranceOf(curve, tolerance))
        return 0;
    const ON_3dPoint start = curve.PointAtStart();
    const ON_3dPoint end = curve.PointAtEnd();
    const double length = start.DistanceTo(end);
    if (!(length > tolerance))
        return 0;
    const ON_3dVector direction = (end - start) / length;
    // With control points in line and in order, the curve (a positive
    // combination of them) runs along the line without turning back.
    double previous = -tolerance;
    ON_3dPoint cv;
    for (int i = 0; i < curve.CVCount(); ++i) {
        curve.GetCV(i, cv);
        const ON_3dVector d = cv - start;
        const double along = d * direction;
        if ((d - direction * along).Length() > tolerance || along < previous - tolerance ||
            along > length + tolerance)
            return 0;
        previous = along;
    }
    line = ON_Line(start, end);
    return 1;
}

int KorCurve::IsCircle(const ON_NurbsCurve& curve, ON_Circle& circle)
{
    ArcFit fit;
    if (!FitArc(curve, fit) || fit.sweep < 2.0 * ON_PI)
        return 0;
    circle = ON_Circle(fit.plane, fit.radius);
    return 1;
}

int KorCurve::IsArc(const ON_NurbsCurve& curve, ON_Arc& arc)
{
    ArcFit fit;
    if (!FitArc(curve, fit))
        return 0;
    arc = ON_Arc(ON_Circle(fit.plane, fit.radius), ON_Interval(0.0, fit.sweep));
    return 1;
}

int KorCurve::IsPolyline(const ON_NurbsCurve& curve, ON_Polyline& polyline)
{
    double tolerance = 0.0;
    if (curve.Degree() != 1 || !ToleranceOf(curve, tolerance))
        return 0;
    for (int i = 0; i + 1 < curve.KnotCount(); ++i)
        if (!(curve.Knot(i) < curve.Knot(i + 1)))
            return 0;
    KorNurbsCurve::CreatePolylineFromControlPoints(curve, polyline);
    return 1;
}
