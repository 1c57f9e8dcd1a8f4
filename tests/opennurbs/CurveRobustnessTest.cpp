/*
 * Drives curves and surfaces filled with random, often non-finite numbers through evaluation,
 * validation, NURBS conversion, trimming, editing and transformation, and checks only that every
 * call returns. One seeded Garbage generator is shared by all the steps of a test, so each run
 * repeats the same sequence of values. RandomCurve builds a NURBS curve from that generator, and
 * Exercise then puts any curve through a fixed series of operations that draw further values from
 * the same generator. Results are not checked.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

// Curves and surfaces read from damaged files carry arbitrary numbers.
// Every operation must then fail or give some result, never touch memory
// outside the object or hang (run under the sanitizers).
namespace {

class Garbage
{
  public:
    explicit Garbage(unsigned seed) : m_rng(seed) {}

    // Uses m_rng() % 8 to pick one of eight equally likely cases: NaN, infinity, zero, a small
    // integer 0 to 4, or 1e300, and for the three remaining cases a uniform value in [-10, 10).
    double Value()
    {
        switch (m_rng() % 8) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return std::numeric_limits<double>::infinity();
        case 2:
            return 0.0;
        case 3:
            return double(int(m_rng() % 5)); // repeated small integers: duplicate knots
        case 4:
            return 1e300;
        default:
            return std::uniform_real_distribution<double>(-10.0, 10.0)(m_rng);
        }
    }
    // Returns an integer in [0, limit); limit must be positive, because zero would make the
    // modulus divide by zero.
    int Small(int limit) { return int(m_rng() % unsigned(limit)); }

  private:
    std::mt19937 m_rng;
};

// Order is 2 to 5, dimension 1 to 3, CV count from order to order + 4, and the rational flag is
// random. With sorted true the knots are integers 0 to 3 in nondecreasing order and the control
// values are integers -3 to 3, so the curve is plausible but may still have all its knots equal.
// Otherwise knots and control values come straight from Value() and may be NaN, infinite or
// unordered. If Create fails, the empty curve is returned unchanged.
ON_NurbsCurve RandomCurve(Garbage& g, bool sorted)
{
    ON_NurbsCurve c;
    const int order = 2 + g.Small(4);
    if (!c.Create(1 + g.Small(3), g.Small(2) == 1, order, order + g.Small(5)))
        return c;
    std::vector<double> knots(size_t(c.KnotCount()));
    for (double& k : knots)
        k = sorted ? double(g.Small(4)) : g.Value();
    if (sorted)
        std::sort(knots.begin(), knots.end());
    for (int i = 0; i < c.KnotCount(); ++i)
        c.SetKnot(i, knots[size_t(i)]);
    for (int i = 0; i < c.CVCount(); ++i) {
        double* cv = c.CV(i);
        for (int k = 0; k < c.CVSize(); ++k)
            cv[k] = sorted ? double(g.Small(7)) - 3.0 : g.Value();
    }
    return c;
}

void Exercise(ON_Curve& c, Garbage& g)
{
    double v[4 * 4];
    const ON_Interval d = c.Domain();
    for (int i = 0; i < 8; ++i) {
        // The first four parameters sample the domain at 0, 1/3, 2/3 and 1, and the last four are
        // arbitrary.
        const double t = i < 4 ? d.ParameterAt(i / 3.0) : g.Value();
        // A derivative count of 0 to 3 at stride 4 needs at most 16 doubles, which is exactly v's
        // size; the side argument is -1, 0 or 1.
        c.Evaluate(t, g.Small(4), 4, v, g.Small(3) - 1);
    }
    c.IsValid();
    c.IsClosed();
    c.IsPeriodic();
    // Allocates one slot more than SpanCount, with a negative count clamped to zero, so the buffer
    // always has at least one element.
    std::vector<double> spans(size_t(std::max(c.SpanCount(), 0)) + 1);
    c.GetSpanVector(spans.data());
    ON_NurbsCurve nurbs;
    c.GetNurbForm(nurbs);
    const ON_Interval piece(g.Value(), g.Value());
    std::unique_ptr<ON_Curve> trimmed(ON_TrimCurve(c, piece));
    // The remaining edits act on a copy, so c keeps its state for the steps that follow in the
    // calling test.
    std::unique_ptr<ON_Curve> copy(c.Duplicate());
    // Keeps the middle half of the original domain.
    copy->Trim(ON_Interval(d.ParameterAt(0.25), d.ParameterAt(0.75)));
    copy->SetStartPoint(ON_3dPoint(g.Value(), 0, 0));
    copy->SetEndPoint(ON_3dPoint(0, g.Value(), 0));
    copy->Reverse();
    ON_Xform xf;
    xf.Rotation(g.Value(), ON_3dVector(g.Value(), 1, 0), ON_3dPoint(0, 0, g.Value()));
    copy->Transform(xf);
    copy->SetDomain(g.Value(), g.Value());
    double box[6];
    copy->GetBBox(box, box + 3);
}

} // namespace

TEST(CurveRobustness, ArbitraryNumbersNeverBreakNurbsCurves)
{
    Garbage g(20261212);
    // Even rounds start from a plausible sorted curve and odd rounds from an arbitrary one; each
    // curve is exercised, edited with arbitrary arguments, and then exercised again.
    for (int round = 0; round < 400; ++round) {
        ON_NurbsCurve c = RandomCurve(g, round % 2 == 0);
        Exercise(c, g);
        ON_NurbsCurve other = RandomCurve(g, true);
        c.Append(other);
        c.IncreaseDegree(g.Small(6));
        c.InsertKnot(g.Value(), 1 + g.Small(3));
        c.ClampEnd(g.Small(3));
        c.MakeNonRational();
        c.ChangeDimension(1 + g.Small(4));
        Exercise(c, g);
    }
}

TEST(CurveRobustness, ArbitraryNumbersNeverBreakTheOtherCurves)
{
    Garbage g(7);
    for (int round = 0; round < 200; ++round) {
        ON_3dPointArray points;
        const int n = g.Small(5);
        for (int i = 0; i < n; ++i)
            points.Append(ON_3dPoint(g.Value(), g.Value(), g.Value()));
        ON_PolylineCurve polyline(points);
        for (int i = 0; i < polyline.m_t.Count(); ++i)
            polyline.m_t[i] = g.Value();
        ON_LineCurve line(ON_Line(ON_3dPoint(g.Value(), 0, 0), ON_3dPoint(0, g.Value(), 1)), g.Value(),
                          g.Value());
        ON_Arc arc;
        arc.radius = g.Value();
        arc.m_angle.Set(g.Value(), g.Value());
        ON_ArcCurve arc_curve(arc, g.Value(), g.Value());
        ON_PolyCurve poly;
        poly.Append(new ON_LineCurve(line));
        poly.Append(new ON_PolylineCurve(polyline));
        poly.m_segment.Append(nullptr); // a hole left by a failed read
        // Keeps m_t one entry longer than m_segment, as appending real segments does, but the new
        // entry is an arbitrary parameter.
        poly.m_t.Append(g.Value());
        // Bound to a surface whose knots and CVs are never set, with no 3-D curve.
        ON_CurveOnSurface on_surface(new ON_LineCurve(line), nullptr, new ON_NurbsSurface);
        ON_Curve* curves[] = {&polyline, &line, &arc_curve, &poly, &on_surface};
        for (ON_Curve* c : curves)
            Exercise(*c, g);
    }
}

TEST(CurveRobustness, ArbitraryNumbersNeverBreakSurfaces)
{
    Garbage g(99);
    for (int round = 0; round < 200; ++round) {
        ON_NurbsSurface s;
        const int o0 = 2 + g.Small(3), o1 = 2 + g.Small(3);
        // Rounds in which Create fails are skipped.
        if (!s.Create(3, g.Small(2) == 1, o0, o1, o0 + g.Small(3), o1 + g.Small(3)))
            continue;
        for (int dir = 0; dir < 2; ++dir) {
            for (int i = 0; i < s.KnotCount(dir); ++i)
                s.SetKnot(dir, i, g.Value());
        }
        for (int i = 0; i < s.CVCount(0); ++i) {
            for (int j = 0; j < s.CVCount(1); ++j) {
                double* cv = s.CV(i, j);
                for (int k = 0; k < s.CVSize(); ++k)
                    cv[k] = g.Value();
            }
        }
        ON_RevSurface rev;
        rev.m_curve = RandomCurve(g, false).Duplicate();
        rev.m_angle.Set(g.Value(), g.Value());
        rev.m_t.Set(g.Value(), g.Value());
        ON_SumSurface sum;
        sum.m_curve[0] = RandomCurve(g, true).Duplicate();
        // The second curve is sometimes null, which leaves the sum surface with only one curve.
        sum.m_curve[1] = g.Small(2) ? RandomCurve(g, true).Duplicate() : nullptr;
        ON_PlaneSurface plane;
        plane.m_extents[0].Set(g.Value(), g.Value());
        ON_Surface* surfaces[] = {&s, &rev, &sum, &plane};
        for (ON_Surface* srf : surfaces) {
            double v[6 * 3];
            for (int i = 0; i < 4; ++i)
                srf->Evaluate(g.Value(), g.Value(), g.Small(3), 3, v);
            srf->IsValid();
            ON_NurbsSurface nurbs;
            srf->GetNurbForm(nurbs);
            double box[6];
            srf->GetBBox(box, box + 3);
            ON_Xform xf;
            xf.Scale(g.Value(), g.Value(), 1.0);
            std::unique_ptr<ON_Surface> copy(srf->Duplicate());
            copy->Transform(xf);
        }
    }
}
