/*
 * Tests plane, revolution and sum surfaces: parameter mapping, derivatives, exact NURBS forms,
 * transformation and curve ownership in copies. Helpers build a similarity transform, a
 * three-quarter cone of revolution and a sum of a half circle and a line. Cone and Sum return heap
 * objects that the tests wrap in unique_ptr. ExpectNurbFormMatches samples a 9 by 9 grid over both
 * domains and requires the NURBS form to reproduce the surface there.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Rotates first, then halves about the origin, then moves, since products apply right to left.
// Angles are kept, so every surface type can represent the result.
ON_Xform Similarity()
{
    ON_Xform rotation, scale, move;
    rotation.Rotation(0.6, ON_3dVector(2, 1, -1), ON_3dPoint(1, 0, 0));
    scale.Scale(ON_3dPoint(0, 0, 0), 0.5);
    move.Translation(-1, 7, 3);
    return move * scale * rotation;
}

// A surface and its NURBS form agree at the same parameters.
void ExpectNurbFormMatches(const ON_Surface& srf, double tol)
{
    ON_NurbsSurface nurbs;
    // The test requires the return value 1 from GetNurbForm, and the class name is printed on
    // failure.
    ASSERT_EQ(1, srf.GetNurbForm(nurbs)) << srf.ClassId()->ClassName();
    ASSERT_TRUE(nurbs.IsValid());
    for (int dir = 0; dir < 2; ++dir)
        EXPECT_EQ(srf.Domain(dir), nurbs.Domain(dir));
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 8; ++j) {
            // ParameterAt maps the fraction i/8 onto the domain, so samples include both ends.
            const double s = srf.Domain(0).ParameterAt(i / 8.0);
            const double t = srf.Domain(1).ParameterAt(j / 8.0);
            EXPECT_LT(nurbs.PointAt(s, t).DistanceTo(srf.PointAt(s, t)), tol)
                << srf.ClassId()->ClassName() << " " << s << " " << t;
        }
    }
}

// A profile in the XZ plane: a line from (1, 0, 0) to (2, 0, 3).
ON_RevSurface* Cone(bool transposed)
{
    auto* rev = new ON_RevSurface;
    rev->m_curve = new ON_LineCurve(ON_3dPoint(1, 0, 0), ON_3dPoint(2, 0, 3));
    rev->m_axis = ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 1));
    // A three-quarter turn, 0 to 3π/2 radians.
    rev->m_angle.Set(0.0, 1.5 * ON_PI);
    // Setting the parameter interval equal to the angle makes the angle parameter equal the angle
    // in radians.
    rev->m_t = rev->m_angle;
    // When transposed, the angle becomes the second parameter instead of the first.
    rev->m_bTransposed = transposed;
    return rev;
}

ON_SumSurface* Sum()
{
    auto* sum = new ON_SumSurface;
    // A half circle of radius 2 about the origin. The surface point is arc plus line plus
    // m_basepoint, as the checks at 502 and 503 show.
    sum->m_curve[0] = new ON_ArcCurve(ON_Arc(ON_Circle(ON_3dPoint(0, 0, 0), 2.0), ON_PI));
    sum->m_curve[1] = new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 1, 4));
    sum->m_basepoint.Set(1, 1, 1);
    return sum;
}

} // namespace

TEST(PlaneSurface, MapsDomainOntoExtents)
{
    ON_PlaneSurface srf(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, 1)));
    // Without the final argument the domain stays [0, 1]. With true at 444 the domain becomes the
    // extents [0, 5].
    srf.SetExtents(0, ON_Interval(-2, 2));
    srf.SetExtents(1, ON_Interval(0, 5), true);
    ASSERT_TRUE(srf.IsValid());
    EXPECT_EQ(ON_Interval(0, 1), srf.Domain(0));
    EXPECT_EQ(ON_Interval(0, 5), srf.Domain(1));
    // s = 0.5 maps to extent 0 and t = 2 to extent 2. The origin (1, 2, 3) plus (0, 2, 0) gives
    // (1, 4, 3).
    EXPECT_EQ(ON_3dPoint(1, 4, 3), srf.PointAt(0.5, 2));
    double v[9];
    ASSERT_TRUE(srf.Evaluate(0.5, 2, 1, 3, v));
    // Ds is extent length over domain length. Its x part is 4 / 1; Dt's y part at v[7] is 5 / 5.
    EXPECT_EQ(4.0, v[3]); // Ds: extent 4 over domain 1
    EXPECT_EQ(1.0, v[7]); // Dt: extent 5 over domain 5
    EXPECT_EQ(ON_3dVector(0, 0, 1), srf.NormalAt(0.2, 0.2));
    // An empty interval is refused, so the extents stay [-2, 2], as 459 checks.
    srf.SetExtents(0, ON_Interval(3, 3)); // refused: empty
    ON_Xform shear;
    shear.Identity();
    shear.m_xform[0][1] = 0.5;
    // A shear refused by Transform leaves the extents unchanged, as 459 checks.
    EXPECT_FALSE(srf.Transform(shear)); // would no longer be a rectangle
    EXPECT_EQ(ON_Interval(-2, 2), srf.Extents(0));
}

TEST(RevSurface, PointsTurnAboutTheAxis)
{
    for (bool transposed : {false, true}) {
        std::unique_ptr<ON_RevSurface> rev(Cone(transposed));
        ASSERT_TRUE(rev->IsValid());
        // a is the index of the angle direction.
        const int a = transposed ? 1 : 0;
        EXPECT_EQ(ON_Interval(0, 1.5 * ON_PI), rev->Domain(a));
        // The profile direction runs over [0, √10], the length of the line from (1, 0, 0) to (2,
        // 0, 3).
        EXPECT_EQ(ON_Interval(0, std::sqrt(10.0)), rev->Domain(1 - a));
        for (double angle : {0.0, 0.4, 2.0, 4.5}) {
            for (double f : {0.0, 0.3, 1.0}) {
                const double along = f * std::sqrt(10.0);
                const ON_3dPoint p = transposed ? rev->PointAt(along, angle) : rev->PointAt(angle, along);
                // Along the profile the radius grows from 1 to 2 and the height from 0 to 3.
                const double r = 1.0 + f;
                EXPECT_NEAR(r * std::cos(angle), p.x, 1e-14);
                EXPECT_NEAR(r * std::sin(angle), p.y, 1e-14);
                EXPECT_NEAR(3.0 * f, p.z, 1e-14);
            }
        }
        // Derivative along the angle: tangent to the circle, length r.
        double v[9];
        // The point is at angle 0.5 and the profile start, where r = 1. The angle derivative is Ds
        // at offset 3, or Dt at offset 6 when transposed.
        ASSERT_TRUE(transposed ? rev->Evaluate(0.0, 0.5, 1, 3, v) : rev->Evaluate(0.5, 0.0, 1, 3, v));
        const ON_3dVector d_angle(v + (transposed ? 6 : 3));
        EXPECT_NEAR(-std::sin(0.5), d_angle.x, 1e-14);
        EXPECT_NEAR(std::cos(0.5), d_angle.y, 1e-14);
    }
}

TEST(Surfaces, NurbFormsAreExact)
{
    ON_PlaneSurface plane(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(1, 1, 1)));
    plane.SetExtents(0, ON_Interval(-1, 4), true);
    ExpectNurbFormMatches(plane, 1e-13);
    std::unique_ptr<ON_SumSurface> sum(Sum());
    ON_NurbsSurface nurbs;
    ASSERT_EQ(1, sum->GetNurbForm(nurbs));
    // The arc's rational form runs at another speed: compare on the shape.
    for (int i = 0; i <= 8; ++i) {
        for (int j = 0; j <= 4; ++j) {
            const ON_3dPoint p =
                nurbs.PointAt(nurbs.Domain(0).ParameterAt(i / 8.0), nurbs.Domain(1).ParameterAt(j / 4.0));
            const ON_3dPoint line = ON_3dPoint(0, 1, 4) * (j / 4.0) + ON_3dVector(1, 1, 1);
            EXPECT_NEAR(2.0, std::hypot(p.x - line.x, p.y - line.y), 1e-12);
            EXPECT_NEAR(line.z, p.z, 1e-12);
        }
    }
    for (bool transposed : {false, true}) {
        std::unique_ptr<ON_RevSurface> rev(Cone(transposed));
        // The same nurbs object is reused; each call overwrites it.
        ASSERT_EQ(1, rev->GetNurbForm(nurbs));
        ASSERT_TRUE(nurbs.IsValid());
        const int a = transposed ? 1 : 0;
        for (int i = 0; i <= 12; ++i) {
            for (int j = 0; j <= 4; ++j) {
                double uv[2];
                // The rational arc runs at another speed, so only radius and height are checked,
                // placed by direction a.
                uv[a] = nurbs.Domain(a).ParameterAt(i / 12.0);
                uv[1 - a] = nurbs.Domain(1 - a).ParameterAt(j / 4.0);
                const ON_3dPoint p = nurbs.PointAt(uv[0], uv[1]);
                const double f = j / 4.0;
                EXPECT_NEAR(1.0 + f, std::hypot(p.x, p.y), 1e-12);
                EXPECT_NEAR(3.0 * f, p.z, 1e-12);
            }
        }
    }
}

TEST(Surfaces, TransformsMoveEveryPointLikeTheMatrix)
{
    const ON_Xform xf = Similarity();
    ON_PlaneSurface plane(ON_Plane(ON_3dPoint(1, 2, 3), ON_3dVector(0, 1, 1)));
    plane.SetExtents(1, ON_Interval(-3, 1));
    const std::unique_ptr<ON_Surface> surfaces[] = {
        std::make_unique<ON_PlaneSurface>(plane),
        std::unique_ptr<ON_Surface>(Cone(false)),
        std::unique_ptr<ON_Surface>(Sum()),
    };
    for (const auto& srf : surfaces) {
        std::unique_ptr<ON_Surface> moved(srf->Duplicate());
        ASSERT_TRUE(moved->Transform(xf)) << srf->ClassId()->ClassName();
        for (int i = 0; i <= 4; ++i) {
            for (int j = 0; j <= 4; ++j) {
                const double s = srf->Domain(0).ParameterAt(i / 4.0);
                const double t = srf->Domain(1).ParameterAt(j / 4.0);
                // Parameters come from the original surface, so Transform must keep the domains.
                EXPECT_LT(moved->PointAt(s, t).DistanceTo(xf * srf->PointAt(s, t)), 1e-12)
                    << srf->ClassId()->ClassName();
            }
        }
    }
    // A sum surface refuses a projective transformation instead of bending wrongly.
    ON_Xform projective;
    projective.Identity();
    // A nonzero bottom-row entry makes w depend on x, which a rigid sum of curves cannot follow.
    projective.m_xform[3][0] = 0.5;
    std::unique_ptr<ON_SumSurface> sum(Sum());
    EXPECT_FALSE(sum->Transform(projective));
}

TEST(Surfaces, CopiesOwnTheirCurves)
{
    std::unique_ptr<ON_RevSurface> rev(Cone(false));
    // Copy construction duplicates the profile curve, so the pointers differ.
    ON_RevSurface copy(*rev);
    EXPECT_NE(copy.m_curve, rev->m_curve);
    const ON_RevSurface& same = copy;
    copy = same; // self-assignment keeps the curve
    ASSERT_TRUE(copy.IsValid());
    std::unique_ptr<ON_SumSurface> sum(Sum());
    ON_SumSurface sum_copy;
    sum_copy = *sum;
    EXPECT_NE(sum_copy.m_curve[0], sum->m_curve[0]);
    // The assigned copy evaluates to exactly the same point as its source.
    EXPECT_EQ(sum->PointAt(1.0, 2.0), sum_copy.PointAt(1.0, 2.0));
}
