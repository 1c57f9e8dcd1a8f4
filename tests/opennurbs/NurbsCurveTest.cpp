/*
 * Tests ON_NurbsCurve construction, evaluation and editing against the curve's own shape. Most
 * tests build a clamped cubic and change it by knot insertion, trimming, degree raising,
 * appending, clamping, reversing or transforming. They then sample both curves and require them to
 * agree. SampleCubic gives the shared cubic in plain or rational form, and ExpectSameShape
 * compares two curves at 41 evenly spaced parameters. Derivatives are checked against central
 * differences and against known one-sided values at a double knot, and bad sizes and knot orders
 * must fail without evaluating.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A clamped cubic through five points in space, knots 0..2 with a double knot.
ON_NurbsCurve SampleCubic(bool rational)
{
    const ON_3dPoint p[6] = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 2}, {6, 1, 0}, {7, 3, 3}};
    ON_NurbsCurve c;
    // Dimension 3, order 4, six CVs and knot spacing 1 give 6+4-2 = 8 knots, 0 0 0 1 2 3 3 3, over
    // the domain [0,3].
    c.CreateClampedUniformNurbs(3, 4, 6, p, 1.0);
    c.SetKnot(3, 2.0); // knots 0 0 0 2 2 3 3 3: a double interior knot
    if (rational) {
        // Weights 2 and 0.5 on CVs 1 and 3 make the curve rational.
        c.SetWeight(1, 2.0);
        c.SetWeight(3, 0.5);
    }
    return c;
}

void ExpectSameShape(const ON_Curve& a, const ON_Curve& b, const ON_Interval& range, double tol)
{
    for (int i = 0; i <= 40; ++i) {
        // ParameterAt(i/40) maps 0..1 onto the range, so both ends are among the samples.
        const double t = range.ParameterAt(i / 40.0);
        EXPECT_LT(a.PointAt(t).DistanceTo(b.PointAt(t)), tol) << "t=" << t;
    }
}

} // namespace

TEST(NurbsCurve, ClampedUniformCurveInterpolatesEndsAndUsesShortKnotVector)
{
    const ON_3dPoint p[4] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
    ON_NurbsCurve c;
    // Order 3, four CVs and spacing 2 give 3+4-2 = 5 knots, 0 0 2 4 4. Each end knot appears
    // degree times, not order times.
    ASSERT_TRUE(c.CreateClampedUniformNurbs(3, 3, 4, p, 2.0));
    EXPECT_TRUE(c.IsValid());
    EXPECT_EQ(2, c.Degree());
    EXPECT_EQ(5, c.KnotCount());
    const double expected[5] = {0, 0, 2, 4, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], c.Knot(i));
    EXPECT_EQ(ON_Interval(0, 4), c.Domain());
    EXPECT_EQ(p[0], c.PointAtStart());
    EXPECT_EQ(p[3], c.PointAtEnd());
    // A non-rational curve reports weight 1 for every CV.
    EXPECT_EQ(1.0, c.Weight(2));
    EXPECT_FALSE(c.IsRational());
    EXPECT_FALSE(c.IsClosed());
    EXPECT_FALSE(c.IsPeriodic());
}

TEST(NurbsCurve, DerivativesMatchFiniteDifferences)
{
    for (bool rational : {false, true}) {
        const ON_NurbsCurve c = SampleCubic(rational);
        ASSERT_TRUE(c.IsValid());
        for (double t : {0.25, 0.9, 1.5, 2.3, 2.7}) {
            double v[9];
            // v receives the point, then the first derivative, then the second, three values each:
            // v[0..2], v[3..5], v[6..8].
            ASSERT_TRUE(c.Evaluate(t, 2, 3, v));
            const double h = 1e-5;
            double a[3], b[3];
            // The side hints point each neighbour sample back toward t, so a sample landing on a
            // knot uses the span t lies in.
            c.Evaluate(t - h, 0, 3, a, 1);
            c.Evaluate(t + h, 0, 3, b, -1);
            double a1[6], b1[6];
            c.Evaluate(t - h, 1, 3, a1, 1);
            c.Evaluate(t + h, 1, 3, b1, -1);
            for (int k = 0; k < 3; ++k) {
                // The central difference (f(t+h) - f(t-h)) / 2h has an error of order h², about
                // 1e-10 here. The second derivative is checked as the difference of first
                // derivatives.
                EXPECT_NEAR((b[k] - a[k]) / (2 * h), v[3 + k], 1e-5) << "rational " << rational << " t " << t;
                EXPECT_NEAR((b1[3 + k] - a1[3 + k]) / (2 * h), v[6 + k], 1e-4)
                    << "rational " << rational << " t " << t;
            }
        }
    }
}

// At a double knot a quadratic is only C0: the derivative from the left is
// that of the first Bezier piece's end, 2 (P2 - P1), the one from the right
// that of the second piece's start, 2 (P3 - P2).
TEST(NurbsCurve, DerivativesFromEachSideOfAMultipleKnot)
{
    // Dimension 3, non-rational, order 3 and five CVs. Knots 0 0 1 1 2 2 make t = 1 a double knot,
    // where the curve passes through p[2].
    ON_NurbsCurve c(3, false, 3, 5);
    const ON_3dPoint p[5] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}};
    const double knots[6] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i)
        c.SetCV(i, p[i]);
    for (int i = 0; i < 6; ++i)
        c.SetKnot(i, knots[i]);
    ASSERT_TRUE(c.IsValid());
    struct Case
    {
        int side;
        ON_3dVector derivative;
    };
    // Spans have length 1, so each one-sided derivative is the degree, 2, times a CV difference.
    // Side 0 is expected to give the right-hand value.
    for (const Case& e : {Case{-1, {2, 0, 0}}, Case{1, {0, 2, 0}}, Case{0, {0, 2, 0}}}) {
        double v[6];
        ASSERT_TRUE(c.Evaluate(1.0, 1, 3, v, e.side));
        EXPECT_EQ(ON_3dPoint(v[0], v[1], v[2]), p[2]) << "side " << e.side;
        EXPECT_EQ(ON_3dVector(v[3], v[4], v[5]), e.derivative) << "side " << e.side;
    }
}

TEST(NurbsCurve, KnotInsertionTrimAndDegreeElevationKeepTheShape)
{
    for (bool rational : {false, true}) {
        const ON_NurbsCurve original = SampleCubic(rational);

        ON_NurbsCurve inserted(original);
        // Inserting 0.4 twice adds two CVs. 2.0 is already double, so multiplicity 3 adds one
        // more, 3 in all.
        ASSERT_TRUE(inserted.InsertKnot(0.4, 2));
        ASSERT_TRUE(inserted.InsertKnot(2.0, 3)); // already double: one more
        EXPECT_EQ(original.CVCount() + 3, inserted.CVCount());
        ExpectSameShape(original, inserted, original.Domain(), 1e-12);

        ON_NurbsCurve trimmed(original);
        // Trimming keeps the original parameters and clamps the new ends, so the same parameter
        // lands on the same point.
        ASSERT_TRUE(trimmed.Trim(ON_Interval(0.3, 2.6)));
        EXPECT_EQ(ON_Interval(0.3, 2.6), trimmed.Domain());
        EXPECT_TRUE(trimmed.IsValid());
        EXPECT_TRUE(trimmed.IsClamped());
        ExpectSameShape(original, trimmed, trimmed.Domain(), 1e-12);

        ON_NurbsCurve raised(original);
        // Raising the cubic to degree 5 must leave the shape unchanged to round-off.
        ASSERT_TRUE(raised.IncreaseDegree(5));
        EXPECT_EQ(5, raised.Degree());
        EXPECT_TRUE(raised.IsValid());
        ExpectSameShape(original, raised, original.Domain(), 1e-12);
    }
}

TEST(NurbsCurve, AppendJoinsAtTheEndAndShiftsTheTail)
{
    const ON_3dPoint a[2] = {{0, 0, 0}, {1, 0, 0}};
    const ON_3dPoint b[3] = {{1, 0, 0}, {2, 1, 0}, {3, 0, 0}};
    ON_NurbsCurve line, tail;
    line.CreateClampedUniformNurbs(3, 2, 2, a, 1.0);
    tail.CreateClampedUniformNurbs(3, 3, 3, b, 2.0);
    tail.SetWeight(1, 3.0);
    ON_NurbsCurve joined(line);
    // The line ends at (1,0,0), where the rational quadratic tail starts. The joined curve keeps
    // both shapes, with the tail's domain [0,2] shifted by the line's length 1.
    ASSERT_TRUE(joined.Append(tail));
    EXPECT_TRUE(joined.IsValid());
    EXPECT_EQ(ON_Interval(0, 3), joined.Domain());
    ExpectSameShape(line, joined, ON_Interval(0, 1), 1e-12);
    // t runs from 0 to 2 in steps of 0.1, covering the tail's whole domain.
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 10.0;
        EXPECT_LT(joined.PointAt(1 + t).DistanceTo(tail.PointAt(t)), 1e-12);
    }
}

TEST(NurbsCurve, PeriodicCurveClampsAndTrimsWithoutChangingShape)
{
    // A uniform (unclamped) periodic cubic: 3 wrapped CVs.
    const ON_3dPoint p[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    ON_NurbsCurve c;
    // CV i is p[i % 4], so the last three CVs repeat the first three, which the periodic check
    // requires of a cubic.
    ASSERT_TRUE(c.Create(3, false, 4, 7));
    for (int i = 0; i < 7; ++i)
        c.SetCV(i, p[i % 4]);
    // Nine evenly spaced knots, -2..6, give the domain [knot 2, knot 6] = [0,4], so the period is
    // 4.
    for (int i = 0; i < c.KnotCount(); ++i)
        c.SetKnot(i, i - 2.0);
    ASSERT_TRUE(c.IsValid());
    EXPECT_TRUE(c.IsPeriodic());
    EXPECT_TRUE(c.IsClosed());
    EXPECT_FALSE(c.IsClamped(0));
    ON_NurbsCurve clamped(c);
    // Argument 2 clamps both ends, as IsClamped() afterwards confirms.
    ASSERT_TRUE(clamped.ClampEnd(2));
    EXPECT_TRUE(clamped.IsClamped());
    ExpectSameShape(c, clamped, c.Domain(), 1e-12);
    EXPECT_LT(clamped.PointAtStart().DistanceTo(c.PointAtStart()), 1e-14);

    // The piece across the seam continues past the domain's end.
    const double period = c.Domain().Length();
    // An interval whose start exceeds its end asks for the piece across the seam: 2.5 to 4, then 0
    // to 0.5.
    std::unique_ptr<ON_Curve> piece(ON_TrimCurve(c, ON_Interval(2.5, 0.5)));
    ASSERT_TRUE(piece);
    ON_NurbsCurve nurbs;
    ASSERT_EQ(1, piece->GetNurbForm(nurbs));
    // The piece's domain runs on past 4 to 0.5 + 4 = 4.5. Parameters beyond 4 map back onto c by
    // subtracting the period.
    EXPECT_EQ(ON_Interval(2.5, 0.5 + period), nurbs.Domain());
    for (int i = 0; i <= 40; ++i) {
        const double t = nurbs.Domain().ParameterAt(i / 40.0);
        const double on_curve = t > c.Domain()[1] ? t - period : t;
        EXPECT_LT(nurbs.PointAt(t).DistanceTo(c.PointAt(on_curve)), 1e-12) << t;
    }
}

TEST(NurbsCurve, SetStartAndEndPointMoveOnlyTheEnds)
{
    // Seven CVs, knots 0 0 0 1 2 3 4 4 4: the end CVs do not reach t = 2.
    const ON_3dPoint p[7] = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 2}, {6, 1, 0}, {7, 3, 3}, {8, 0, 0}};
    ON_NurbsCurve c;
    c.CreateClampedUniformNurbs(3, 4, 7, p, 1.0);
    c.SetWeight(2, 2.0);
    const ON_3dPoint mid = c.PointAt(2.0);
    // Only the first and last CVs move. Neither has support at t = 2, so the point there must not
    // change, even with CV 2 weighted.
    ASSERT_TRUE(c.SetStartPoint(ON_3dPoint(-1, -1, -1)));
    ASSERT_TRUE(c.SetEndPoint(ON_3dPoint(9, 9, 9)));
    EXPECT_EQ(ON_3dPoint(-1, -1, -1), c.PointAtStart());
    EXPECT_LT(c.PointAtEnd().DistanceTo(ON_3dPoint(9, 9, 9)), 1e-14);
    EXPECT_LT(c.PointAt(2.0).DistanceTo(mid), 1e-12);
}

TEST(NurbsCurve, TransformMovesRationalAndPlainCurvesAlike)
{
    for (bool rational : {false, true}) {
        const ON_NurbsCurve original = SampleCubic(rational);
        ON_NurbsCurve moved(original);
        ON_Xform xf;
        // A 0.7 rad rotation about (1,2,3) through (1,1,0), then a uniform 2.5 scale about the
        // origin. scale * xf applies xf first.
        xf.Rotation(0.7, ON_3dVector(1, 2, 3), ON_3dPoint(1, 1, 0));
        ON_Xform scale;
        scale.Scale(ON_3dPoint(0, 0, 0), 2.5);
        xf = scale * xf;
        ASSERT_TRUE(moved.Transform(xf));
        for (double t : {0.0, 0.7, 1.9, 3.0})
            EXPECT_LT(moved.PointAt(t).DistanceTo(xf * original.PointAt(t)), 1e-12);
    }
}

TEST(NurbsCurve, ReverseAndSetDomain)
{
    const ON_NurbsCurve original = SampleCubic(false);
    ON_NurbsCurve c(original);
    // Reversing negates the domain, so [0,3] becomes [-3,0] and parameter -t gives the old point
    // at t.
    ASSERT_TRUE(c.Reverse());
    EXPECT_EQ(ON_Interval(-3, 0), c.Domain());
    EXPECT_LT(c.PointAt(-1.2).DistanceTo(original.PointAt(1.2)), 1e-12);
    // The map from [-3,0] to [10,16] stretches by 2. Reversed parameter -1.2 is 1.8 past the
    // start, so it lands at 10 + 2·1.8 = 13.6.
    ASSERT_TRUE(c.SetDomain(10, 16));
    EXPECT_EQ(ON_Interval(10, 16), c.Domain());
    EXPECT_LT(c.PointAt(10 + 2 * 1.8).DistanceTo(original.PointAt(1.2)), 1e-12);
    // An empty interval is refused.
    EXPECT_FALSE(c.SetDomain(2, 2));
}

TEST(NurbsCurve, RefusesBadSizesAndEvaluatesNothingWhenEmpty)
{
    ON_NurbsCurve c;
    // Refused in turn: order 1, fewer CVs than the order, dimension 0, and 2^30 CVs.
    EXPECT_FALSE(c.Create(3, false, 1, 4));
    EXPECT_FALSE(c.Create(3, false, 4, 3));
    EXPECT_FALSE(c.Create(0, false, 2, 2));
    EXPECT_FALSE(c.Create(3, false, 2, 1 << 30));
    EXPECT_FALSE(c.IsValid());
    double v[3];
    // With no CVs, every query fails, and CV(0) returns null.
    EXPECT_FALSE(c.Evaluate(0.0, 0, 3, v));
    EXPECT_FALSE(c.Trim(ON_Interval(0, 1)));
    EXPECT_FALSE(c.SetKnot(0, 1.0));
    EXPECT_EQ(nullptr, c.CV(0));

    // Knots out of order make the curve invalid, not a crash.
    ASSERT_TRUE(c.Create(3, false, 3, 4));
    // Knot 2 before 1 breaks the non-decreasing order. The curve is created, but IsValid rejects
    // it.
    const double knots[5] = {0, 0, 2, 1, 3};
    for (int i = 0; i < 5; ++i)
        c.SetKnot(i, knots[i]);
    EXPECT_FALSE(c.IsValid());
}

TEST(NurbsCurve, CopiesAreDeepAndRunTimeClassIsExact)
{
    ON_NurbsCurve a = SampleCubic(true);
    ON_NurbsCurve b(a);
    b.SetCV(0, ON_3dPoint(5, 5, 5));
    EXPECT_EQ(ON_3dPoint(0, 0, 0), a.PointAtStart());
    // Duplicate returns a new object through the base class, and the test deletes it.
    ON_Object* dup = a.Duplicate();
    ASSERT_NE(nullptr, dup);
    EXPECT_STREQ("ON_NurbsCurve", dup->ClassId()->ClassName());
    EXPECT_NE(nullptr, ON_Curve::Cast(dup));
    const ON_NurbsCurve* nc = ON_NurbsCurve::Cast(dup);
    ASSERT_NE(nullptr, nc);
    EXPECT_EQ(a.CVCount(), nc->CVCount());
    delete dup;
    // A lookup by the class's id string must find the same class.
    const ON_ClassId* id = ON_ClassId::ClassId(ON_UuidFromString("4ED7D4DD-E947-11D3-BFE5-0010830122F0"));
    ASSERT_NE(nullptr, id);
    EXPECT_STREQ("ON_NurbsCurve", id->ClassName());
}
