/*
 * Checks basic geometry and utility types: vector perpendiculars, plane and circle frames, the
 * validity limits of arcs, ellipse closest points, polyline closure, packed colours, indented text
 * logging, and UTF-8 conversion and comparison of wide strings. Each test builds its values
 * locally and compares them with exact expectations or with stated tolerances.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Vector, PerpendicularToVectorAndTriangle)
{
    const ON_3dVector axes[] = {ON_3dVector::XAxis, ON_3dVector::YAxis, ON_3dVector::ZAxis,
                                ON_3dVector(1, -2, 0.5), ON_3dVector(-3, 0.1, 4)};
    for (const ON_3dVector& v : axes) {
        ON_3dVector p;
        // Every nonzero vector in the list, axis-aligned or not, yields a perpendicular.
        ASSERT_TRUE(p.PerpendicularTo(v));
        EXPECT_NEAR(0.0, p * v, 1e-15);
    }
    ON_3dVector zero;
    EXPECT_FALSE(zero.PerpendicularTo(ON_3dVector::ZeroVector));

    ON_3dVector n(7, 7, 7);
    // The normal follows the corners' winding: (1, 0, 0) then (0, 1, 0) gives +z, and swapping
    // them gives -z. On failure the vector is set to zero.
    ASSERT_TRUE(n.PerpendicularTo(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(0, 1, 0)));
    EXPECT_EQ(ON_3dVector(0, 0, 1), n);
    ASSERT_TRUE(n.PerpendicularTo(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 1, 0), ON_3dPoint(1, 0, 0)));
    EXPECT_EQ(ON_3dVector(0, 0, -1), n);
    // Collinear and coincident corners give the zero vector.
    EXPECT_FALSE(n.PerpendicularTo(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1), ON_3dPoint(2, 2, 2)));
    EXPECT_TRUE(n.IsZero());
    n = ON_3dVector(1, 0, 0);
    EXPECT_FALSE(n.PerpendicularTo(ON_3dPoint(1, 2, 3), ON_3dPoint(1, 2, 3), ON_3dPoint(1, 2, 3)));
    EXPECT_TRUE(n.IsZero());
}

TEST(Plane, FramesFromNormalAndPoints)
{
    const ON_Plane up(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, 5));
    // The normal (0, 0, 5) is normalised, and the frame gets exactly +x and +y. The plane z = 3
    // has the equation 0x + 0y + z - 3 = 0, so d = -3.
    EXPECT_EQ(ON_3dVector(1, 0, 0), up.xaxis); // exactly +x
    EXPECT_EQ(ON_3dVector(0, 1, 0), up.yaxis);
    EXPECT_TRUE(up.IsValid());
    EXPECT_EQ(-3.0, up.plane_equation.d);

    ON_Plane tilted(ON_3dPoint(0, 0, 0), ON_3dVector(1, 1, 1));
    EXPECT_TRUE(tilted.IsValid());

    ON_Plane p;
    // The origin is the first point, the x axis points towards the second point, and the third
    // point fixes the side of the y axis.
    ASSERT_TRUE(p.CreateFromPoints(ON_3dPoint(1, 1, 0), ON_3dPoint(3, 1, 0), ON_3dPoint(1, 5, 0)));
    EXPECT_EQ(ON_3dPoint(1, 1, 0), p.origin);
    EXPECT_EQ(ON_3dVector(1, 0, 0), p.xaxis);
    EXPECT_EQ(ON_3dVector(0, 1, 0), p.yaxis);
    EXPECT_EQ(ON_3dVector(0, 0, 1), p.Normal());
    EXPECT_FALSE(p.CreateFromPoints(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(2, 0, 0)));
}

TEST(Circle, ConstructorsAndArcs)
{
    const ON_Circle c(ON_3dPoint(1, 2, 3), 2.0);
    EXPECT_EQ(ON_3dVector(0, 0, 1), c.Normal());
    // Parameter 0 is the centre plus r times the x axis: (1, 2, 3) + (2, 0, 0).
    EXPECT_EQ(ON_3dPoint(3, 2, 3), c.PointAt(0.0));
    EXPECT_TRUE(c.IsValid());
    EXPECT_FALSE(ON_Circle(ON_3dPoint(0, 0, 0), 0.0).IsValid());
    // The centre is moved to (0, 0, 1) while the plane's normal +x is kept.
    const ON_Circle moved(ON_Plane(ON_3dPoint(9, 9, 9), ON_3dVector(1, 0, 0)), ON_3dPoint(0, 0, 1), 1.0);
    EXPECT_EQ(ON_3dPoint(0, 0, 1), moved.Center());
    EXPECT_EQ(ON_3dVector(1, 0, 0), moved.Normal());

    struct Case
    {
        double sweep;
        bool valid;
        bool circle;
    };
    // A sweep overshooting 2π by 1e-13 still counts as a full circle, while 1e-9 over is invalid,
    // as are a 1e-12 sweep and a negative one.
    const Case cases[] = {{ON_PI, true, false},
                          {2 * ON_PI, true, true},
                          {2 * ON_PI + 1e-13, true, true},
                          {2 * ON_PI + 1e-9, false, false},
                          {1e-12, false, false},
                          {-1.0, false, false}};
    for (const Case& k : cases) {
        const ON_Arc arc(ON_Plane::World_xy, 2.0, k.sweep);
        EXPECT_EQ(k.valid, arc.IsValid()) << k.sweep;
        EXPECT_EQ(k.circle, arc.IsCircle()) << k.sweep;
    }
    // The angles π/2 to π on circle c start at (1, 2, 3) + 2 × (0, 1, 0) = (1, 4, 3).
    const ON_Arc half(c, ON_Interval(ON_PI / 2, ON_PI));
    EXPECT_NEAR(1.0, half.StartPoint().x, 1e-15);
    EXPECT_NEAR(4.0, half.StartPoint().y, 1e-15);
    EXPECT_NEAR(ON_PI / 2, half.AngleRadians(), 1e-15);
}

TEST(Ellipse, ClosestPointMatchesDenseSampling)
{
    const ON_Ellipse e(ON_Plane(ON_3dPoint(1, -1, 2), ON_3dVector(0, 1, 0), ON_3dVector(0, 0, 1)), 3.0, 1.0);
    const ON_Ellipse tall(ON_Plane::World_xy, 0.5, 2.0);
    const ON_3dPoint queries[] = {ON_3dPoint(0, 4, 2.5),    ON_3dPoint(5, -1, 2),   ON_3dPoint(1, -1, 2),
                                  ON_3dPoint(1, -1.5, 2.2), ON_3dPoint(7, -4, 1.9), ON_3dPoint(1, 1.5, 2)};
    for (const ON_Ellipse* ellipse : {&e, &tall}) {
        for (const ON_3dPoint& q : queries) {
            double t = -1.0;
            ASSERT_TRUE(ellipse->ClosestPointTo(q, &t));
            ASSERT_GE(t, 0.0);
            ASSERT_LT(t, 2 * ON_PI);
            // Compare with the plane projection of q against many samples.
            ON_3dPoint proj = q - ellipse->plane.DistanceTo(q) * ellipse->plane.zaxis;
            double best = 1e300;
            for (int i = 0; i < 200000; ++i)
                best = std::fmin(best, ellipse->PointAt(2 * ON_PI * i / 200000).DistanceTo(proj));
            EXPECT_LE(ellipse->PointAt(t).DistanceTo(proj), best + 1e-9) << q.x << " " << q.y << " " << q.z;
        }
    }
    double t = 0;
    // A zero radius makes the query fail.
    EXPECT_FALSE(ON_Ellipse(ON_Plane::World_xy, 0.0, 1.0).ClosestPointTo(ON_3dPoint(1, 1, 1), &t));
}

TEST(Polyline, IsClosedNeedsFourPointsAndAnInteriorPoint)
{
    struct Case
    {
        std::vector<ON_3dPoint> points;
        double tolerance;
        bool closed;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, 0.0, true},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 0.0, false},               // three points
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1e-9}}, 0.0, false}, // not exactly closed
        {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1e-9}}, 1e-6, true},
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0.0, false}, // no interior point apart
    };
    for (const Case& c : cases) {
        ON_Polyline pl;
        for (const ON_3dPoint& p : c.points)
            pl.Append(p);
        EXPECT_EQ(c.closed, pl.IsClosed(c.tolerance)) << pl.Count();
    }
    ON_Line line(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 4, 0));
    // The 3-4-5 triangle gives an exact length of 5; PointAt(1.0) is the end point.
    EXPECT_EQ(5.0, line.Length());
    EXPECT_EQ(ON_3dPoint(3, 4, 0), line.PointAt(1.0));
    EXPECT_FALSE(ON_Line().IsValid());
}

TEST(Color, LayoutAndComponents)
{
    ON_Color c(10, 20, 30, 40);
    // The packed value puts red (10 = 0x0A) in the low byte and alpha (40 = 0x28) in the high
    // byte.
    EXPECT_EQ(0x281E140Au, static_cast<unsigned int>(c));
    EXPECT_EQ(10, c.Red());
    EXPECT_EQ(40, c.Alpha());
    c.SetRGB(255, 300, -5);
    // SetRGB clamps 300 to 255 and -5 to 0 and leaves alpha at zero, giving red and green at 255
    // and blue at 0.
    EXPECT_EQ(0x0000FFFFu, static_cast<unsigned int>(c));
    EXPECT_DOUBLE_EQ(1.0, c.FractionGreen());
    EXPECT_DOUBLE_EQ(0.0, c.FractionAlpha());
    EXPECT_EQ(0u, static_cast<unsigned int>(ON_Color()));
    EXPECT_EQ(0xFF, ON_Color(0x0000FF00).Green());
    EXPECT_EQ(0x12, ON_Color(0x12000000ul).Alpha());
    // -1 sets every bit, so alpha is 0xFF.
    EXPECT_EQ(0xFF, ON_Color(-1).Alpha());
    EXPECT_EQ(0x00FFFFFFu, static_cast<unsigned int>(ON_Color(255, 255, 255, 0)));
}

TEST(TextLog, IndentsLinesIntoAWideString)
{
    ON_wString out;
    ON_TextLog log(out);
    log.Print("a %d\n", 1);
    log.PushIndent();
    log.Print("b\nc");
    log.Print(" still c\n\n");
    log.PopIndent();
    // This second pop has nothing left to undo, and the next line starts with no indent. The blank
    // line from "\n\n" gets no indent either.
    log.PopIndent();
    log.Print(ON_wString(L"d \u00e9\U0001F600"));
    EXPECT_EQ(0, out.Compare(L"a 1\n  b\n  c still c\n\nd \u00e9\U0001F600"));
}

TEST(WideString, Utf8RoundTripAndBadBytes)
{
    const ON_wString s(L"x\u00e9\u4e2d\U0001F600");
    const std::string utf8 = s.ToUtf8();
    EXPECT_EQ("x\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", utf8);
    // Converting back from UTF-8 gives the original string, including the character outside the
    // Basic Multilingual Plane.
    EXPECT_EQ(s, ON_wString::FromUtf8(utf8.data(), utf8.size()));
    // Truncated, overlong and surrogate sequences each become U+FFFD.
    const char bad[] = "a\xE4\xB8"
                       "b\xC0\xAF"
                       "c\xED\xA0\x80";
    // The expected string has one U+FFFD after a, two after b (one per byte of the overlong pair),
    // and one after c.
    EXPECT_EQ(ON_wString(L"a\uFFFDb\uFFFD\uFFFDc\uFFFD"), ON_wString::FromUtf8(bad, sizeof bad - 1));
    EXPECT_EQ(0, ON_wString(L"Layer").CompareNoCase(L"LAYER"));
    EXPECT_NE(0, ON_wString(L"Layer").CompareNoCase(L"Layers"));
}

TEST(Ellipse, NurbFormLiesOnTheEllipse)
{
    const ON_Ellipse e(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, 1)), 4.0, 1.5);
    ON_NurbsCurve nc;
    // An ellipse's NURBS form reports 2, has 9 CVs, and spans [0, 2π].
    ASSERT_EQ(2, e.GetNurbForm(nc));
    EXPECT_TRUE(nc.IsValid());
    EXPECT_EQ(9, nc.CVCount());
    EXPECT_EQ(0.0, nc.Domain()[0]);
    EXPECT_NEAR(2 * ON_PI, nc.Domain()[1], 1e-15);
    for (int i = 0; i <= 40; ++i) {
        const ON_3dPoint p = nc.PointAt(nc.Domain().ParameterAt(i / 40.0));
        // Normalising by the centre (1, 2) and the radii 4 and 1.5 puts every point on the unit
        // circle.
        const double u = (p.x - 1) / 4.0, v = (p.y - 2) / 1.5;
        EXPECT_NEAR(1.0, u * u + v * v, 1e-12) << i;
        EXPECT_NEAR(3.0, p.z, 1e-12);
    }
    // A negative radius gives no NURBS form.
    EXPECT_EQ(0, ON_Ellipse(ON_Plane::World_xy, -1.0, 1.0).GetNurbForm(nc));
}
