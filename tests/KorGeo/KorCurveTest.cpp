/*
 * Tests the shape checks IsLine, IsCircle, IsArc and IsPolyline on NURBS curves: each returns 1
 * and fills its output when the curve is that shape, and returns 0 and leaves the output alone
 * when it is not. Test curves are built from weighted control points on clamped uniform knots, and
 * Circle and QuarterArc give exact rational conics whose centre, radius, direction and end points
 * are known. The cases show which shapes overlap, such as a full circle also counting as an arc.
 */
#include "KorCurve.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "ON_Defines.h"

namespace {

struct WeightedPoint
{
    // x, y, z are the point itself and w its weight; a weight of 1 everywhere gives a plain,
    // non-rational curve.
    double x, y, z, w;
};

// A clamped curve with uniform knots over the given control points.
ON_NurbsCurve Curve(int order, std::initializer_list<WeightedPoint> cvs)
{
    bool rational = false;
    // The curve is rational only if some weight differs from 1, so straight segments and polylines
    // stay non-rational.
    for (const WeightedPoint& p : cvs)
        rational = rational || p.w != 1.0;
    ON_NurbsCurve curve(3, rational, order, int(cvs.size()));
    curve.MakeClampedUniformKnotVector();
    int i = 0;
    for (const WeightedPoint& p : cvs)
        curve.SetCV(i++, ON_4dPoint(p.x * p.w, p.y * p.w, p.z * p.w, p.w));
    return curve;
}

// The exact rational quadratic circle of radius 2 about (1, 1, 0), nine
// control points, running counter-clockwise about +z.
ON_NurbsCurve Circle()
{
    // s is cos 45°, the corner weight that makes each 90° rational quadratic piece exactly
    // circular.
    const double s = std::sqrt(0.5);
    ON_NurbsCurve curve = Curve(3, {{3, 1, 0, 1},
                                    {3, 3, 0, s},
                                    {1, 3, 0, 1},
                                    {-1, 3, 0, s},
                                    {-1, 1, 0, 1},
                                    {-1, -1, 0, s},
                                    {1, -1, 0, 1},
                                    {3, -1, 0, s},
                                    {3, 1, 0, 1}});
    // 10 knots fit order 3 with 9 points; the doubled knots at 1, 2 and 3 split the circle into
    // four quarter arcs of one parameter unit each.
    const double knots[] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    for (int k = 0; k < 10; ++k)
        curve.SetKnot(k, knots[k]);
    return curve;
}

// A quarter arc of radius 1 about the origin from (1, 0) to (0, 1) (or the
// other way round), rational quadratic.
ON_NurbsCurve QuarterArc(bool reversed)
{
    const double s = std::sqrt(0.5);
    // The reversed arc lists the same points in the opposite order, so it runs clockwise.
    return reversed ? Curve(3, {{0, 1, 0, 1}, {1, 1, 0, s}, {1, 0, 0, 1}})
                    : Curve(3, {{1, 0, 0, 1}, {1, 1, 0, s}, {0, 1, 0, 1}});
}

struct Shapes
{
    int line, circle, arc, polyline;
};

Shapes Recognise(const ON_NurbsCurve& curve)
{
    ON_Line line;
    ON_Circle circle;
    ON_Arc arc;
    ON_Polyline polyline;
    // All four checks run on the same curve, and the shapes they fill are thrown away.
    return {KorCurve::IsLine(curve, line), KorCurve::IsCircle(curve, circle), KorCurve::IsArc(curve, arc),
            KorCurve::IsPolyline(curve, polyline)};
}

TEST(KorCurveTest, RecognisesEachShape)
{
    struct Case
    {
        const char* what;
        ON_NurbsCurve curve;
        Shapes expected;
    };
    // Order 2 curves with more than two points are polylines, not lines; a cubic with its points
    // in line is a line but not a polyline; a curve that doubles back is not a line; a full circle
    // is also an arc; and a parabola, a zero-length curve and an empty curve match nothing.
    const Case cases[] = {
        {"segment", Curve(2, {{0, 0, 0, 1}, {3, 4, 0, 1}}), {1, 0, 0, 1}},
        {"cubic with control points in line",
         Curve(4, {{0, 0, 0, 1}, {1, 1, 1, 1}, {2, 2, 2, 1}, {5, 5, 5, 1}}),
         {1, 0, 0, 0}},
        {"polyline doubling back along a line",
         Curve(2, {{0, 0, 0, 1}, {3, 0, 0, 1}, {1, 0, 0, 1}}),
         {0, 0, 0, 1}},
        {"polyline", Curve(2, {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}}), {0, 0, 0, 1}},
        {"full circle", Circle(), {0, 1, 1, 0}},
        {"quarter arc", QuarterArc(false), {0, 0, 1, 0}},
        {"parabola", Curve(3, {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}}), {0, 0, 0, 0}},
        {"points on a circle joined straight",
         Curve(2, {{1, 0, 0, 1}, {0, 1, 0, 1}, {-1, 0, 0, 1}}),
         {0, 0, 0, 1}},
        {"all control points equal", Curve(2, {{1, 1, 1, 1}, {1, 1, 1, 1}}), {0, 0, 0, 0}},
        {"invalid (no control points)", ON_NurbsCurve(), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Shapes got = Recognise(c.curve);
        EXPECT_EQ(got.line, c.expected.line) << c.what;
        EXPECT_EQ(got.circle, c.expected.circle) << c.what;
        EXPECT_EQ(got.arc, c.expected.arc) << c.what;
        EXPECT_EQ(got.polyline, c.expected.polyline) << c.what;
    }
}

TEST(KorCurveTest, FilledShapesMatchTheCurve)
{
    ON_Line line;
    // The line runs from the first control point to the last, (0,0,0) to (5,5,5).
    ASSERT_EQ(KorCurve::IsLine(Curve(4, {{0, 0, 0, 1}, {1, 1, 1, 1}, {2, 2, 2, 1}, {5, 5, 5, 1}}), line), 1);
    EXPECT_EQ(line.from, ON_3dPoint(0, 0, 0));
    EXPECT_EQ(line.to, ON_3dPoint(5, 5, 5));

    ON_Circle circle;
    ASSERT_EQ(KorCurve::IsCircle(Circle(), circle), 1);
    EXPECT_LT(circle.Center().DistanceTo(ON_3dPoint(1, 1, 0)), 1e-12);
    EXPECT_NEAR(circle.Radius(), 2.0, 1e-12);
    EXPECT_NEAR(circle.Normal().z, 1.0, 1e-12);
    EXPECT_LT(circle.PointAt(0).DistanceTo(ON_3dPoint(3, 1, 0)), 1e-12); // starts where the curve does

    ON_Polyline polyline;
    // The polyline's vertices are the three control points, in order.
    ASSERT_EQ(KorCurve::IsPolyline(Curve(2, {{0, 0, 0, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}}), polyline), 1);
    ASSERT_EQ(polyline.Count(), 3);
    EXPECT_EQ(polyline[2], ON_3dPoint(1, 1, 0));
}

TEST(KorCurveTest, ArcRunsFromTheStartInTheCurvesDirection)
{
    // Both directions are tried, so the arc must follow the curve rather than always go
    // counter-clockwise.
    for (const bool reversed : {false, true}) {
        const ON_NurbsCurve curve = QuarterArc(reversed);
        ON_Arc arc;
        ASSERT_EQ(KorCurve::IsArc(curve, arc), 1);
        EXPECT_NEAR(arc.AngleRadians(), ON_PI / 2, 1e-10);
        EXPECT_NEAR(arc.Radius(), 1.0, 1e-12);
        EXPECT_LT(arc.StartPoint().DistanceTo(curve.PointAtStart()), 1e-10);
        EXPECT_LT(arc.EndPoint().DistanceTo(curve.PointAtEnd()), 1e-10);
        // Matching the midpoint rules out the 270° arc that shares the same two ends.
        EXPECT_LT(arc.MidPoint().DistanceTo(curve.PointAt(curve.Domain().Mid())), 1e-10);
        // The normal flips to −z for the clockwise arc.
        EXPECT_NEAR(arc.Normal().z, reversed ? -1.0 : 1.0, 1e-12);
    }
}

TEST(KorCurveTest, OutputIsLeftAloneWhenTheShapeDoesNotMatch)
{
    // The line is filled beforehand so the test can see that a failed match leaves it unchanged.
    ON_Line line(ON_3dPoint(7, 7, 7), ON_3dPoint(8, 8, 8));
    EXPECT_EQ(KorCurve::IsLine(Circle(), line), 0);
    EXPECT_EQ(line.from, ON_3dPoint(7, 7, 7));
    ON_Polyline polyline;
    polyline.Append(ON_3dPoint(1, 2, 3));
    EXPECT_EQ(KorCurve::IsPolyline(Circle(), polyline), 0);
    EXPECT_EQ(polyline.Count(), 1);
}

} // namespace
