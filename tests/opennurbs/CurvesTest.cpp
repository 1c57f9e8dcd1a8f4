/*
 * Checks line, polyline, arc, poly, trimmed and surface-bound curves against closed-form
 * expectations: their domains, points and derivatives, their NURBS forms, their transforms, and
 * how ON_TrimCurve handles closed curves. Helpers in the anonymous namespace build a fixed
 * similarity transform and a tilted arc, and compare a curve or a NURBS form with samples. Each
 * test builds its own objects, so no test depends on state left by another.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A rotation, uniform scale and translation: what the callers' transforms are.
ON_Xform Similarity()
{
    ON_Xform rotation, scale, move;
    rotation.Rotation(0.9, ON_3dVector(1, -2, 0.5), ON_3dPoint(0.5, 0, 1));
    scale.Scale(ON_3dPoint(1, 1, 1), 1.75);
    move.Translation(3, -4, 2);
    // The rightmost factor acts first on a point, so the point is rotated, then scaled by 1.75
    // about (1, 1, 1), then moved.
    return move * scale * rotation;
}

// An arc of radius 2 about (1, 2, 3) in a tilted plane.
ON_Arc TiltedArc(double sweep)
{
    // With the x axis along (1, 1, 0) and the y axis along +z, the plane is vertical and lies in
    // no coordinate plane.
    const ON_Plane plane(ON_3dPoint(1, 2, 3), ON_3dVector(1, 1, 0), ON_3dVector(0, 0, 1));
    return ON_Arc(ON_Circle(plane, 2.0), sweep);
}

// Samples a curve against its NURBS form at the same parameters.
void ExpectNurbFormMatches(const ON_Curve& curve, double tol)
{
    ON_NurbsCurve nurbs;
    ASSERT_EQ(1, curve.GetNurbForm(nurbs));
    ASSERT_TRUE(nurbs.IsValid());
    // Because the domains must be identical, each sample at the same t compares points that
    // correspond; the loop takes 51 samples, ends included.
    EXPECT_EQ(curve.Domain(), nurbs.Domain());
    for (int i = 0; i <= 50; ++i) {
        const double t = curve.Domain().ParameterAt(i / 50.0);
        EXPECT_LT(nurbs.PointAt(t).DistanceTo(curve.PointAt(t)), tol) << "t=" << t;
    }
}

// Samples a NURBS form against a circle: every point at the radius, in the
// plane, and the ends where the arc's are.
void ExpectOnArc(const ON_NurbsCurve& nurbs, const ON_Arc& arc, double tol)
{
    // Checks 65 samples, each for its distance from the centre and for its offset along the arc's
    // normal.
    for (int i = 0; i <= 64; ++i) {
        const ON_3dPoint p = nurbs.PointAt(nurbs.Domain().ParameterAt(i / 64.0));
        EXPECT_NEAR(arc.Radius(), p.DistanceTo(arc.Center()), tol);
        EXPECT_NEAR(0.0, (p - arc.Center()) * arc.Normal(), tol);
    }
    EXPECT_LT(nurbs.PointAtStart().DistanceTo(arc.StartPoint()), tol);
    EXPECT_LT(nurbs.PointAtEnd().DistanceTo(arc.EndPoint()), tol);
}

} // namespace

TEST(LineCurve, DomainsFollowTheConstructors)
{
    const ON_LineCurve plain;
    // A default line has both ends at the origin but still reports the domain [0, 1].
    EXPECT_EQ(ON_Interval(0, 1), plain.Domain());
    EXPECT_EQ(3, plain.Dimension());
    EXPECT_FALSE(plain.IsValid()); // both ends at the origin

    const ON_LineCurve line(ON_3dPoint(1, 1, 1), ON_3dPoint(4, 5, 1));
    // The domain length equals the line's length, 5 for the step (3, 4, 0), so t = 2.5 is the
    // midpoint and the derivative is the unit vector (0.6, 0.8, 0).
    EXPECT_EQ(ON_Interval(0, 5), line.Domain());
    EXPECT_TRUE(line.IsValid());
    EXPECT_EQ(ON_3dPoint(2.5, 3, 1), line.PointAt(2.5));
    EXPECT_EQ(ON_3dVector(0.6, 0.8, 0), line.DerivativeAt(1.0));

    const ON_LineCurve point_line(ON_Line(ON_3dPoint(2, 2, 2), ON_3dPoint(2, 2, 2)));
    // A zero-length line falls back to the domain [0, 1].
    EXPECT_EQ(ON_Interval(0, 1), point_line.Domain());
    EXPECT_FALSE(point_line.IsValid());
}

TEST(PolylineCurve, PointsGetParametersZeroOneTwo)
{
    ON_3dPointArray points;
    points.Append(ON_3dPoint(0, 0, 0));
    points.Append(ON_3dPoint(2, 0, 0));
    points.Append(ON_3dPoint(2, 3, 0));
    points.Append(ON_3dPoint(0, 0, 0));
    ON_PolylineCurve c(points);
    ASSERT_TRUE(c.IsValid());
    // Each point gets its own index as its parameter, so t = 1.5 lies halfway between (2, 0, 0)
    // and (2, 3, 0), and the derivative is the whole segment vector (0, 3, 0).
    EXPECT_EQ(ON_Interval(0, 3), c.Domain());
    EXPECT_EQ(1.0, c.m_t[1]);
    EXPECT_EQ(ON_3dPoint(2, 1.5, 0), c.PointAt(1.5));
    EXPECT_EQ(ON_3dVector(0, 3, 0), c.DerivativeAt(1.5));
    EXPECT_TRUE(c.IsClosed());
    // Left and right derivatives at a corner.
    double left[6], right[6];
    // With stride 3 the derivative starts at index 3. On the left side it is the first segment (2,
    // 0, 0), so left[3] = 2; on the right side it is the second segment (0, 3, 0), so right[4] =
    // 3.
    c.Evaluate(1.0, 1, 3, left, -1);
    c.Evaluate(1.0, 1, 3, right, 1);
    EXPECT_EQ(2.0, left[3]);
    EXPECT_EQ(3.0, right[4]);

    ON_PolylineCurve one_point;
    one_point.m_pline.Append(ON_3dPoint(1, 1, 1));
    one_point.m_t.Append(0.0);
    // A single point makes no valid curve, and evaluating it fails.
    EXPECT_FALSE(one_point.IsValid());
    double v[3];
    EXPECT_FALSE(one_point.Evaluate(0.0, 0, 3, v));
}

TEST(ArcCurve, EvaluationMatchesTheCircleWithArcLengthParameters)
{
    const ON_Arc arc = TiltedArc(1.5 * ON_PI);
    const ON_ArcCurve c(arc);
    ASSERT_TRUE(c.IsValid());
    // The domain length is radius times sweep: 2 × 1.5π = 3π.
    EXPECT_DOUBLE_EQ(2.0 * 1.5 * ON_PI, c.Domain()[1]);
    for (int i = 0; i <= 12; ++i) {
        const double a = 1.5 * ON_PI * i / 12.0;
        // With radius 2, the parameter is twice the angle.
        const double t = 2.0 * a;
        const ON_3dPoint expected =
            arc.Center() + 2.0 * (std::cos(a) * arc.plane.xaxis + std::sin(a) * arc.plane.yaxis);
        EXPECT_LT(c.PointAt(t).DistanceTo(expected), 1e-14);
        // Arc-length parameters: unit speed, second derivative 1/r towards the centre.
        double v[9];
        ASSERT_TRUE(c.Evaluate(t, 2, 3, v));
        // The point, first derivative and second derivative sit at offsets 0, 3 and 6. The second
        // derivative has length 1/r = 0.5, and its dot product with the radius vector, which has
        // length 2, is -1, so it points towards the centre.
        EXPECT_NEAR(1.0, ON_3dVector(v + 3).Length(), 1e-14);
        EXPECT_NEAR(0.5, ON_3dVector(v + 6).Length(), 1e-14);
        EXPECT_NEAR(-0.5 * 2.0, ON_3dVector(v + 6) * (c.PointAt(t) - arc.Center()), 1e-13);
    }
    const ON_ArcCurve circle(ON_Circle(ON_3dPoint(1, 1, 0), 3.0));
    EXPECT_TRUE(circle.IsClosed());
    // A radius-3 circle gets the domain [0, 6π].
    EXPECT_DOUBLE_EQ(6.0 * ON_PI, circle.Domain()[1]);
    EXPECT_FALSE(c.IsClosed());
}

TEST(ArcCurve, RefusesTransformationsThatWouldMakeItAnEllipse)
{
    const ON_ArcCurve original(TiltedArc(2.0));
    ON_ArcCurve arc(original);
    ON_Xform squash;
    squash.Scale(1.0, 2.0, 1.0);
    // A non-uniform scale is refused, and the arc keeps its points. The mirror below is a
    // similarity, so it is accepted even though it reverses orientation.
    EXPECT_FALSE(arc.Transform(squash));
    EXPECT_EQ(original.PointAt(1.0), arc.PointAt(1.0));
    ON_Xform mirror;
    mirror.Scale(-1.0, 1.0, 1.0);
    ASSERT_TRUE(arc.Transform(mirror));
    EXPECT_LT(arc.PointAt(1.0).DistanceTo(mirror * original.PointAt(1.0)), 1e-14);
}

TEST(ArcCurve, BoundingBoxIsTight)
{
    // Quarter circle from +x to +y: box [0, r] x [0, r].
    const ON_ArcCurve quarter(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), 2.0), 0.5 * ON_PI));
    const ON_BoundingBox box = quarter.BoundingBox();
    EXPECT_NEAR(0.0, box.m_min.x, 1e-15);
    EXPECT_NEAR(2.0, box.m_max.x, 1e-15);
    EXPECT_NEAR(2.0, box.m_max.y, 1e-15);
    // Three quarters reach -r in x and y.
    const ON_ArcCurve most(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), 2.0), 1.5 * ON_PI));
    EXPECT_NEAR(-2.0, most.BoundingBox().m_min.x, 1e-15);
    EXPECT_NEAR(-2.0, most.BoundingBox().m_min.y, 1e-15);
}

TEST(NurbForms, LinePolylineAndPolyCurveMatchTheCurveAtEveryParameter)
{
    const ON_LineCurve line(ON_3dPoint(1, 2, 3), ON_3dPoint(-2, 0, 7));
    ExpectNurbFormMatches(line, 1e-12);

    ON_3dPointArray points;
    for (int i = 0; i < 6; ++i)
        points.Append(ON_3dPoint(i, i * i, 1.0 - i));
    ON_PolylineCurve polyline(points);
    // The domain is remapped to [-1, 4] before comparing, so the NURBS form must carry the new
    // domain.
    polyline.SetDomain(-1, 4);
    ExpectNurbFormMatches(polyline, 1e-12);

    ON_NurbsCurve nurbs;
    ASSERT_EQ(1, polyline.GetNurbForm(nurbs));
    // Six points give a degree-1 form with one CV per point.
    EXPECT_EQ(1, nurbs.Degree());
    EXPECT_EQ(6, nurbs.CVCount());

    // A poly curve of a line, an arc and a line: its NURBS form is one
    // rational degree-2 curve. The arc's own parameterisation differs from
    // its rational form, so its piece is checked against the circle.
    const ON_Arc arc = TiltedArc(2.0);
    ON_PolyCurve poly;
    poly.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), arc.StartPoint()));
    poly.Append(new ON_ArcCurve(arc));
    poly.Append(new ON_LineCurve(arc.EndPoint(), ON_3dPoint(5, 5, 5)));
    // The form as a whole has degree 2. The two line pieces must match point for point, while the
    // arc piece is only required to lie on the circle.
    ASSERT_EQ(1, poly.GetNurbForm(nurbs));
    EXPECT_TRUE(nurbs.IsValid());
    EXPECT_EQ(2, nurbs.Degree());
    EXPECT_EQ(poly.Domain(), nurbs.Domain());
    for (int seg : {0, 2}) {
        const ON_Interval d = poly.SegmentDomain(seg);
        for (int i = 0; i <= 10; ++i)
            EXPECT_LT(
                nurbs.PointAt(d.ParameterAt(i / 10.0)).DistanceTo(poly.PointAt(d.ParameterAt(i / 10.0))),
                1e-12);
    }
    for (int i = 0; i <= 10; ++i) {
        const ON_3dPoint p = nurbs.PointAt(poly.SegmentDomain(1).ParameterAt(i / 10.0));
        EXPECT_NEAR(2.0, p.DistanceTo(arc.Center()), 1e-12);
    }

    // Segments that do not meet have no single NURBS form.
    ON_PolyCurve gapped;
    gapped.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
    gapped.Append(new ON_LineCurve(ON_3dPoint(1, 1, 0), ON_3dPoint(2, 1, 0)));
    // The second line starts at (1, 1, 0), not at the first line's end, so conversion returns 0.
    EXPECT_EQ(0, gapped.GetNurbForm(nurbs));
}

TEST(NurbForms, ArcsAndCirclesAreExactRationalQuadratics)
{
    // The sweeps run from short, through exactly a quarter turn and just past it, up to a full
    // circle.
    for (double sweep : {0.3, 0.5 * ON_PI, 0.5 * ON_PI + 1e-3, ON_PI, 1.7 * ON_PI, 2.0 * ON_PI}) {
        const ON_Arc arc = TiltedArc(sweep);
        const ON_ArcCurve c(arc);
        ON_NurbsCurve nurbs;
        ASSERT_EQ(1, c.GetNurbForm(nurbs)) << sweep;
        EXPECT_TRUE(nurbs.IsValid());
        EXPECT_TRUE(nurbs.IsRational());
        EXPECT_EQ(2, nurbs.Degree());
        EXPECT_EQ(c.Domain(), nurbs.Domain());
        ExpectOnArc(nurbs, arc, 1e-12);
        // The knots fall where the arc's quarter points are.
        const int spans = nurbs.SpanCount();
        // Sampling at s/spans of the domain compares the form with the arc at evenly spaced
        // parameters, one per span boundary.
        for (int s = 0; s <= spans; ++s) {
            const double t = c.Domain().ParameterAt(double(s) / spans);
            EXPECT_LT(nurbs.PointAt(t).DistanceTo(c.PointAt(t)), 1e-12);
        }
    }
    ON_NurbsCurve circle;
    ON_ArcCurve(ON_Circle(ON_3dPoint(0, 0, 0), 1.0)).GetNurbForm(circle);
    // A full circle takes 4 spans, one per quarter, and 9 CVs.
    EXPECT_EQ(9, circle.CVCount());
    EXPECT_EQ(4, circle.SpanCount());
    EXPECT_TRUE(circle.IsClosed());

    // A sub-domain gives the NURBS form of that piece only.
    const ON_ArcCurve c(TiltedArc(ON_PI));
    ON_NurbsCurve piece;
    const ON_Interval sub(1.0, 4.0);
    // The arc has radius 2 and sweep π, so its domain is [0, 2π]; the sub-domain [1, 4] lies
    // inside it and becomes the piece's domain.
    ASSERT_EQ(1, c.GetNurbForm(piece, 0.0, &sub));
    EXPECT_EQ(sub, piece.Domain());
    EXPECT_LT(piece.PointAtStart().DistanceTo(c.PointAt(1.0)), 1e-12);
    EXPECT_LT(piece.PointAtEnd().DistanceTo(c.PointAt(4.0)), 1e-12);
}

TEST(PolyCurve, SegmentsFollowEachOtherAndEvaluateThroughTheirOwnDomains)
{
    ON_PolyCurve poly;
    EXPECT_FALSE(poly.IsValid());
    EXPECT_FALSE(poly.Append(nullptr));
    ASSERT_TRUE(poly.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0))));
    ON_ArcCurve* arc =
        new ON_ArcCurve(ON_Arc(ON_Circle(ON_3dPoint(3, 1, 0), 1.0), ON_Interval(-0.5 * ON_PI, 0.5 * ON_PI)));
    arc->SetDomain(10, 20); // its own domain: the poly curve maps onto it
    ASSERT_TRUE(poly.Append(arc));
    ASSERT_TRUE(poly.IsValid());
    EXPECT_EQ(2, poly.Count());
    // The line of length 3 takes [0, 3]. The arc's own domain has length 20 - 10 = 10, so its
    // segment takes [3, 13].
    EXPECT_EQ(ON_Interval(0, 13), poly.Domain());
    EXPECT_EQ(ON_Interval(3, 13), poly.SegmentDomain(1));
    // t = 8 is the middle of [3, 13], which maps to angle 0 on the arc's range from -π/2 to π/2,
    // giving the point (3, 1, 0) + (1, 0, 0).
    EXPECT_LT(poly.PointAt(8).DistanceTo(ON_3dPoint(4, 1, 0)), 1e-14);
    // Derivative scaled from the arc's domain to the poly curve's span.
    EXPECT_NEAR(ON_PI / 10.0, poly.DerivativeAt(8).Length(), 1e-14);
    // The poly curve reports the highest degree among its segments: 2 from the arc.
    EXPECT_EQ(2, poly.Degree());

    ON_PolyCurve copy(poly);
    // Copying duplicates the segments rather than sharing them.
    EXPECT_NE(poly.SegmentCurve(0), copy.SegmentCurve(0));
    ASSERT_TRUE(copy.Reverse());
    // Reversing negates the domain, so -8 on the copy is the point at 8 on the original.
    EXPECT_EQ(ON_Interval(-13, 0), copy.Domain());
    EXPECT_LT(copy.PointAt(-8).DistanceTo(poly.PointAt(8)), 1e-14);

    ON_PolyCurve trimmed(poly);
    // The trim interval [1, 8] crosses the joint at 3, so the trimmed curve keeps part of each
    // segment.
    ASSERT_TRUE(trimmed.Trim(ON_Interval(1, 8)));
    EXPECT_EQ(ON_Interval(1, 8), trimmed.Domain());
    for (double t : {1.0, 2.0, 3.0, 5.5, 8.0})
        EXPECT_LT(trimmed.PointAt(t).DistanceTo(poly.PointAt(t)), 1e-13) << t;
}

TEST(TrimCurve, InsideThePieceAndAcrossTheSeamOfAClosedCurve)
{
    const ON_ArcCurve circle(ON_Circle(ON_3dPoint(1, 1, 0), 2.0)); // domain [0, 4 pi]
    const double period = circle.Domain().Length();

    std::unique_ptr<ON_Curve> inside(ON_TrimCurve(circle, ON_Interval(1.0, 3.0)));
    ASSERT_TRUE(inside);
    EXPECT_EQ(ON_Interval(1.0, 3.0), inside->Domain());
    EXPECT_LT(inside->PointAtStart().DistanceTo(circle.PointAt(1.0)), 1e-14);

    // From 10 across the seam at 4 pi back to 2.
    std::unique_ptr<ON_Curve> across(ON_TrimCurve(circle, ON_Interval(10.0, 2.0)));
    ASSERT_TRUE(across);
    EXPECT_TRUE(across->IsValid());
    const ON_Interval d = across->Domain();
    EXPECT_DOUBLE_EQ(10.0, d[0]);
    // The domain keeps 10 as its start, and its length is the 4π - 10 left before the seam plus 2
    // after it, so it ends at 4π + 2.
    EXPECT_NEAR(10.0 + (period - 10.0) + 2.0, d[1], 1e-12);
    EXPECT_LT(across->PointAtStart().DistanceTo(circle.PointAt(10.0)), 1e-13);
    EXPECT_LT(across->PointAtEnd().DistanceTo(circle.PointAt(2.0)), 1e-13);
    // It passes through the seam point, not the other side of the circle.
    EXPECT_LT(across->PointAt(period).DistanceTo(circle.PointAt(0.0)), 1e-13);
    ON_NurbsCurve nurbs;
    ASSERT_EQ(1, across->GetNurbForm(nurbs));
    EXPECT_TRUE(nurbs.IsValid());
    for (int i = 0; i <= 40; ++i)
        EXPECT_NEAR(2.0, nurbs.PointAt(d.ParameterAt(i / 40.0)).DistanceTo(ON_3dPoint(1, 1, 0)), 1e-12);
    EXPECT_LT(nurbs.PointAtStart().DistanceTo(circle.PointAt(10.0)), 1e-13);
    EXPECT_LT(nurbs.PointAtEnd().DistanceTo(circle.PointAt(2.0)), 1e-13);
}

TEST(TrimCurve, AcrossTheSeamOfANurbsEllipseThenEndsSetExactly)
{
    // What an importer does with an elliptical arc through the seam.
    ON_NurbsCurve circle;
    // The unit circle's NURBS form has the domain [0, 2π], and the scale turns it into an ellipse
    // with semi-axes 3 and 1.5, which is why the check below divides by 9 and 2.25.
    ON_ArcCurve(ON_Circle(ON_3dPoint(0, 0, 0), 1.0)).GetNurbForm(circle);
    ON_Xform squash;
    squash.Scale(3.0, 1.5, 1.0);
    ON_NurbsCurve ellipse(circle);
    ellipse.Transform(squash);
    ASSERT_TRUE(ellipse.IsClosed());

    std::unique_ptr<ON_Curve> piece(ON_TrimCurve(ellipse, ON_Interval(5.5, 0.8)));
    ASSERT_TRUE(piece);
    ON_NurbsCurve nurbs;
    ASSERT_EQ(1, piece->GetNurbForm(nurbs));
    const ON_3dPoint S = ellipse.PointAt(5.5);
    const ON_3dPoint T = ellipse.PointAt(0.8);
    // Both ends are then set exactly to the ellipse points, and SetStartPoint and SetEndPoint must
    // succeed on the trimmed form.
    ASSERT_TRUE(nurbs.SetStartPoint(S));
    ASSERT_TRUE(nurbs.SetEndPoint(T));
    EXPECT_LT(nurbs.PointAtStart().DistanceTo(S), 1e-15);
    EXPECT_LT(nurbs.PointAtEnd().DistanceTo(T), 1e-15);
    // Interior points stay on the ellipse and on the +x side (through the seam).
    for (int i = 1; i < 20; ++i) {
        // The samples cover fractions 0.275 to 0.725 of the domain, well inside both ends.
        const ON_3dPoint p = nurbs.PointAt(nurbs.Domain().ParameterAt(0.25 + i / 40.0));
        EXPECT_NEAR(1.0, p.x * p.x / 9.0 + p.y * p.y / 2.25, 1e-12);
        EXPECT_GT(p.x, 0.0);
    }
}

TEST(TrimCurve, RefusesWhatHasNoPiece)
{
    const ON_LineCurve line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0));
    EXPECT_EQ(nullptr, ON_TrimCurve(line, ON_Interval(0.8, 0.2))); // open curve, decreasing
    // A zero-length interval has no piece.
    EXPECT_EQ(nullptr, ON_TrimCurve(line, ON_Interval(0.5, 0.5)));
    EXPECT_EQ(nullptr, ON_TrimCurve(line, ON_Interval(2.0, 3.0)));
    EXPECT_EQ(nullptr, ON_TrimCurve(line, ON_Interval()));
    const ON_ArcCurve circle(ON_Circle(ON_3dPoint(0, 0, 0), 1.0));
    // The unit circle's domain is [0, 2π], so 9 lies outside it.
    EXPECT_EQ(nullptr, ON_TrimCurve(circle, ON_Interval(9.0, 1.0))); // start outside the domain
}

TEST(CurveOnSurface, EvaluatesThroughItsSurfaceAndCopiesDeeply)
{
    // A bilinear patch: x goes 0 to 4 along the first direction, and y 0 to 2 together with z 0 to
    // 1 along the second. It is owned by c from the constructor call on.
    ON_NurbsSurface* plane = new ON_NurbsSurface(3, false, 2, 2, 2, 2);
    plane->SetCV(0, 0, ON_3dPoint(0, 0, 0));
    plane->SetCV(1, 0, ON_3dPoint(4, 0, 0));
    plane->SetCV(0, 1, ON_3dPoint(0, 2, 1));
    plane->SetCV(1, 1, ON_3dPoint(4, 2, 1));
    plane->MakeClampedUniformKnotVector(0);
    plane->MakeClampedUniformKnotVector(1);
    // The uv line runs from (0, 0) to (1, 1) and is reduced to 2-D below, as a curve in the
    // surface's parameter space requires.
    ON_LineCurve* uv = new ON_LineCurve(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 0)), 0.0, 1.0);
    uv->ChangeDimension(2);
    ON_CurveOnSurface c(uv, nullptr, plane);
    ASSERT_TRUE(c.IsValid());
    // At t = 0.5 the uv point is (0.5, 0.5), which maps to x = 4 × 0.5, y = 2 × 0.5 and z = 0.5.
    EXPECT_EQ(ON_3dPoint(2, 1, 0.5), c.PointAt(0.5));
    // The mapped curve is (4t, 2t, t), so its derivative is the constant (4, 2, 1).
    EXPECT_EQ(ON_3dVector(4, 2, 1), c.DerivativeAt(0.5));
    ON_NurbsCurve nurbs;
    EXPECT_EQ(0, c.GetNurbForm(nurbs)); // no 3-D curve

    ON_CurveOnSurface copy(c);
    // The copy owns its own surface, so moving the copy leaves c's points where they were.
    EXPECT_NE(copy.m_s, c.m_s);
    ON_Xform move;
    move.Translation(0, 0, 5);
    ASSERT_TRUE(copy.Transform(move));
    EXPECT_EQ(ON_3dPoint(2, 1, 5.5), copy.PointAt(0.5));
    EXPECT_EQ(ON_3dPoint(2, 1, 0.5), c.PointAt(0.5));
}

TEST(Curves, TransformsMoveEveryPointLikeTheMatrix)
{
    const ON_Xform xf = Similarity();
    ON_3dPointArray points;
    points.Append(ON_3dPoint(0, 0, 0));
    points.Append(ON_3dPoint(1, 2, 0));
    points.Append(ON_3dPoint(3, 1, 1));
    ON_PolyCurve poly;
    poly.Append(new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
    poly.Append(new ON_ArcCurve(TiltedArc(1.0)));
    const std::unique_ptr<ON_Curve> curves[] = {
        std::make_unique<ON_LineCurve>(ON_3dPoint(1, 0, 0), ON_3dPoint(2, 3, 4)),
        std::make_unique<ON_PolylineCurve>(points),
        std::make_unique<ON_ArcCurve>(TiltedArc(2.5)),
        std::make_unique<ON_PolyCurve>(poly),
    };
    for (const auto& curve : curves) {
        std::unique_ptr<ON_Curve> moved(curve->Duplicate());
        ASSERT_TRUE(moved->Transform(xf)) << curve->ClassId()->ClassName();
        for (int i = 0; i <= 10; ++i) {
            // Transforming keeps the domain, so the same t identifies corresponding points before
            // and after.
            const double t = curve->Domain().ParameterAt(i / 10.0);
            EXPECT_LT(moved->PointAt(t).DistanceTo(xf * curve->PointAt(t)), 1e-12)
                << curve->ClassId()->ClassName() << " t=" << t;
        }
    }
}
