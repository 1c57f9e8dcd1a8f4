/*
 * Tests a NURBS surface built as a rational quarter-cylinder patch of radius 2 and height 3,
 * assembled by a helper from six homogeneous control points and clamped knots. The tests check
 * that sampled points and a normal lie on the cylinder, and that Evaluate's analytic derivatives
 * agree with central finite differences. They also check that Transform commutes with evaluation,
 * that assignment copies control points, and that Duplicate keeps the run-time class. The last
 * test shows Create and SetKnot refusing bad orders, counts and indices.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A quarter of a cylinder of radius 2 and height 3: rational quadratic in
// the first direction (the arc), linear in the second (the height).
ON_NurbsSurface QuarterCylinder()
{
    // Orders 3 and 2 with 3 by 2 control points give degrees 2 and 1 and six CVs, as the first
    // test confirms.
    ON_NurbsSurface s(3, true, 3, 2, 3, 2);
    // The square root of one half is the middle weight that makes a rational quadratic trace an
    // exact 90 degree circular arc.
    const double w = std::sqrt(0.5);
    const ON_3dPoint arc[3] = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            const ON_3dPoint p = arc[i] + ON_3dVector(0, 0, 3.0 * j);
            const double wi = i == 1 ? w : 1.0;
            // Control points are stored pre-multiplied by their weight. The middle point (2, 2, z)
            // becomes (1.414, 1.414, 1.414z, 0.707).
            s.SetCV(i, j, ON_4dPoint(p.x * wi, p.y * wi, p.z * wi, wi));
        }
    }
    // A spacing of 1.0 with a single span in each direction makes both domains [0, 1].
    s.MakeClampedUniformKnotVector(0, 1.0);
    s.MakeClampedUniformKnotVector(1, 1.0);
    return s;
}

} // namespace

TEST(NurbsSurface, RationalCylinderPatchLiesOnTheCylinder)
{
    const ON_NurbsSurface s = QuarterCylinder();
    ASSERT_TRUE(s.IsValid());
    EXPECT_EQ(ON_Interval(0, 1), s.Domain(0));
    EXPECT_EQ(2, s.Degree(0));
    EXPECT_EQ(1, s.Degree(1));
    EXPECT_EQ(6, s.CVCount());
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 4; ++j) {
            const ON_3dPoint p = s.PointAt(i / 10.0, j / 4.0);
            // The distance from the z axis stays 2 at every sample only because the middle weight
            // is correct.
            EXPECT_NEAR(2.0, std::hypot(p.x, p.y), 1e-12);
            EXPECT_NEAR(3.0 * j / 4.0, p.z, 1e-12);
        }
    }
    // Outward normal on the side of the cylinder at the arc's middle.
    const ON_3dVector n = s.NormalAt(0.5, 0.5);
    // At u = 0.5 the point is (√2, √2, z), so the normal is ±(√0.5, √0.5, 0). The absolute value
    // ignores which way it faces.
    EXPECT_NEAR(std::sqrt(0.5), std::fabs(n.x), 1e-12);
    EXPECT_NEAR(0.0, n.z, 1e-12);
}

TEST(NurbsSurface, DerivativesMatchFiniteDifferences)
{
    ON_NurbsSurface s = QuarterCylinder();
    // Giving one CV in the second row a different weight makes the rational terms vary with v, so
    // the mixed derivative is not trivial.
    s.SetWeight(1, 1, 3.0); // break the symmetry of the weights
    const double h = 1e-5;
    for (double u : {0.2, 0.7}) {
        for (double v : {0.3, 0.8}) {
            // With 2 derivatives and stride 3, Evaluate writes six vectors in order: point, Ds,
            // Dt, Dss, Dst, Dtt.
            double d[18];
            ASSERT_TRUE(s.Evaluate(u, v, 2, 3, d));
            double a[9], b[9], c[9], e[9];
            // First-order evaluations hold point, Ds and Dt, so offsets 3 and 6 select the first
            // derivatives.
            s.Evaluate(u - h, v, 1, 3, a);
            s.Evaluate(u + h, v, 1, 3, b);
            s.Evaluate(u, v - h, 1, 3, c);
            s.Evaluate(u, v + h, 1, 3, e);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR((b[k] - a[k]) / (2 * h), d[3 + k], 1e-6);          // Ds
                EXPECT_NEAR((e[k] - c[k]) / (2 * h), d[6 + k], 1e-6);          // Dt
                // Second derivatives come from differences of first derivatives, so the tolerance
                // is looser than for Ds and Dt.
                EXPECT_NEAR((b[3 + k] - a[3 + k]) / (2 * h), d[9 + k], 1e-4);  // Dss
                EXPECT_NEAR((e[3 + k] - c[3 + k]) / (2 * h), d[12 + k], 1e-4); // Dst
                EXPECT_NEAR((e[6 + k] - c[6 + k]) / (2 * h), d[15 + k], 1e-4); // Dtt
            }
        }
    }
}

TEST(NurbsSurface, TransformCopyAndRunTimeClass)
{
    const ON_NurbsSurface original = QuarterCylinder();
    ON_NurbsSurface moved(original);
    ON_Xform xf;
    // A rotation of 1.1 radians about a tilted axis through (3, 0, 0) moves every control point
    // off its plane.
    xf.Rotation(1.1, ON_3dVector(0, 1, 1), ON_3dPoint(3, 0, 0));
    ASSERT_TRUE(moved.Transform(xf));
    for (double u : {0.0, 0.4, 1.0})
        EXPECT_LT(moved.PointAt(u, 0.6).DistanceTo(xf * original.PointAt(u, 0.6)), 1e-12);

    ON_NurbsSurface copy;
    // Changing moved after the assignment must leave copy untouched. Its corner is still the
    // rotated image of (2, 0, 0).
    copy = moved;
    moved.SetCV(0, 0, ON_3dPoint(9, 9, 9));
    EXPECT_LT(copy.PointAt(0, 0).DistanceTo(xf * ON_3dPoint(2, 0, 0)), 1e-12);

    // Duplicate returns a new heap object typed as ON_Object, which this test deletes itself.
    ON_Object* dup = original.Duplicate();
    ASSERT_NE(nullptr, ON_NurbsSurface::Cast(dup));
    EXPECT_STREQ("ON_NurbsSurface", dup->ClassId()->ClassName());
    EXPECT_NE(nullptr, ON_Surface::Cast(dup));
    delete dup;
}

TEST(NurbsSurface, RefusesBadSizesAndBadKnots)
{
    ON_NurbsSurface s;
    // The first direction's order of 1 is refused. The next call refuses a control point count of
    // 1, below the order of 2.
    EXPECT_FALSE(s.Create(3, false, 1, 2, 2, 2));
    EXPECT_FALSE(s.Create(3, false, 2, 2, 2, 1));
    // Two counts of 2^20 would need about 2^40 control points, so the request is refused and the
    // surface stays invalid.
    EXPECT_FALSE(s.Create(3, false, 2, 2, 1 << 20, 1 << 20));
    EXPECT_FALSE(s.IsValid());
    double v[3];
    EXPECT_FALSE(s.Evaluate(0, 0, 0, 3, v));
    ASSERT_TRUE(s.Create(3, false, 2, 2, 2, 2));
    // Create leaves the knots zero, so the domain is empty until the knot vectors are filled.
    EXPECT_FALSE(s.IsValid()); // all knots zero: empty domain
    s.MakeClampedUniformKnotVector(0);
    s.MakeClampedUniformKnotVector(1);
    EXPECT_TRUE(s.IsValid());
    // Index 2 is past the two control points in the first direction, so no pointer is returned.
    EXPECT_EQ(nullptr, s.CV(2, 0));
    // Index 5 is past the end of the second direction's knot vector, so the knot is not set.
    EXPECT_FALSE(s.SetKnot(1, 5, 0.0));
}
