/*
 * Tests KorNurbsCurve::Create, which fits a curve of the given degree through a list of points
 * placed at parameters spaced by the given delta, returning 1 on success and 0 on refusal, when it
 * leaves the curve as it was. Also tests CreatePolylineFromControlPoints, which turns a curve's
 * control points into the vertices of a polyline.
 */
#include "KorNurbsCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

ON_3dPointArray CubicSamples(int count)
{
    ON_3dPointArray points;
    for (int i = 0; i < count; ++i)
        points.Append(ON_3dPoint(i, double(i) * i * i, 2.0 - i));
    return points;
}

TEST(KorNurbsCurveTest, CreatePassesThroughEveryPoint)
{
    for (const int count : {2, 3, 4, 5, 10, 28}) {
        ON_3dPointArray points;
        for (int i = 0; i < count; ++i)
            points.Append(ON_3dPoint(std::cos(i * 0.7) * 5, std::sin(i * 1.3), i * 0.25));
        ON_NurbsCurve curve;
        ASSERT_EQ(KorNurbsCurve::Create(curve, points, 3, 1, 3), 1) << count;
        EXPECT_TRUE(curve.IsValid());
        // Fewer points lower the degree to count - 1: two points give a line, three a quadratic.
        EXPECT_EQ(curve.Degree(), std::min(3, count - 1));
        EXPECT_EQ(curve.Domain()[0], 0.0);
        // Delta 1 puts point i at parameter i, so the domain runs from 0 to count - 1.
        EXPECT_EQ(curve.Domain()[1], count - 1.0);
        for (int i = 0; i < count; ++i)
            EXPECT_LT(curve.PointAt(i).DistanceTo(points[i]), 1e-9) << count << " points, point " << i;
    }
}

TEST(KorNurbsCurveTest, CreateReproducesACubicExactly)
{
    // Samples of a cubic polynomial: the interpolating cubic spline is that
    // polynomial, also between the samples.
    ON_NurbsCurve curve;
    ASSERT_EQ(KorNurbsCurve::Create(curve, CubicSamples(9), 3, 1, 3), 1);
    for (const double t : {0.5, 2.25, 5.75, 7.9}) {
        const ON_3dPoint p = curve.PointAt(t);
        EXPECT_NEAR(p.x, t, 1e-9);
        EXPECT_NEAR(p.y, t * t * t, 1e-8);
        EXPECT_NEAR(p.z, 2.0 - t, 1e-9);
    }
}

TEST(KorNurbsCurveTest, CreateRefusesUnusableInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ON_3dPointArray withNaN = CubicSamples(4);
    withNaN[2].y = nan;
    ON_3dPointArray huge;
    huge.Append(ON_3dPoint(0, 0, 0));
    huge.Append(ON_3dPoint(1e308, 0, 0));
    // These points are finite, yet the case list expects the fit through them to be refused as
    // overflowing.
    huge.Append(ON_3dPoint(-1e308, 0, 0));
    struct Case
    {
        const char* what;
        ON_3dPointArray points;
        int dimension;
        double delta;
        int degree;
    };
    const Case cases[] = {
        {"one point", CubicSamples(1), 3, 1, 3},
        {"no points", ON_3dPointArray(), 3, 1, 3},
        {"a NaN point", withNaN, 3, 1, 3},
        {"overflowing control points", huge, 3, 1, 3},
        {"degree 0", CubicSamples(4), 3, 1, 0},
        {"dimension 4", CubicSamples(4), 4, 1, 3},
        {"zero knot spacing", CubicSamples(4), 3, 0, 3},
        {"NaN knot spacing", CubicSamples(4), 3, nan, 3},
    };
    for (const Case& c : cases) {
        ON_NurbsCurve curve;
        // A valid three-point curve made beforehand lets each case check that a refusal leaves it
        // unchanged.
        KorNurbsCurve::Create(curve, CubicSamples(3), 3, 1, 3);
        EXPECT_EQ(KorNurbsCurve::Create(curve, c.points, c.dimension, c.delta, c.degree), 0) << c.what;
        EXPECT_EQ(curve.CVCount(), 3) << c.what << ": the curve is left as it was";
    }
}

TEST(KorNurbsCurveTest, PolylineFromControlPointsReplacesThePoints)
{
    ON_NurbsCurve curve(3, true, 3, 3);
    curve.MakeClampedUniformKnotVector();
    curve.SetCV(0, ON_4dPoint(0, 0, 0, 1));
    curve.SetCV(1, ON_4dPoint(2, 2, 0, 2)); // homogeneous: the point (1, 1, 0)
    curve.SetCV(2, ON_4dPoint(2, 0, 0, 1));
    ON_Polyline polyline;
    for (int i = 0; i < 7; ++i)
        polyline.Append(ON_3dPoint(9, 9, 9));
    // The seven placeholder points are replaced, not added to, and each control point is divided
    // by its weight.
    KorNurbsCurve::CreatePolylineFromControlPoints(curve, polyline);
    ASSERT_EQ(polyline.Count(), 3);
    EXPECT_EQ(polyline[1], ON_3dPoint(1, 1, 0));
    EXPECT_EQ(polyline[2], ON_3dPoint(2, 0, 0));
}

} // namespace
