/*
 * Tests KorNurbsSurface. Create takes a grid of control points ordered u fastest, with an order in
 * each direction, and returns 1, or 0 for bad counts, orders or points. GetMesh samples a surface
 * into a quad mesh of (m + 1) × (n + 1) vertices spread evenly over its domain and leaves the mesh
 * alone when it refuses. CreateQuad and CreateTriangle make a patch through given corners, the
 * triangle by letting its last corner fill a whole edge.
 */
#include "KorNurbsSurface.h"

#include <limits>

#include <gtest/gtest.h>

#include "ON_Defines.h"

namespace {

ON_3dPointArray Grid(int countU, int countV)
{
    ON_3dPointArray points;
    for (int j = 0; j < countV; ++j)
        for (int i = 0; i < countU; ++i)
            points.Append(ON_3dPoint(i, j, (i - 1.5) * (j - 1.0)));
    return points;
}

TEST(KorNurbsSurfaceTest, CreateUsesThePointsAsControlPointsUFastest)
{
    ON_NurbsSurface surface;
    ASSERT_EQ(KorNurbsSurface::Create(surface, 4, 3, Grid(4, 3), 3, 1, 3, 2), 1);
    EXPECT_TRUE(surface.IsValid());
    EXPECT_EQ(surface.Order(0), 3);
    EXPECT_EQ(surface.Order(1), 2);
    ON_3dPoint cv;
    // Control point (3, 1) is list entry 3 + 1 × 4 = 7, the point (3, 1, 0).
    surface.GetCV(3, 1, cv);
    EXPECT_EQ(cv, ON_3dPoint(3, 1, 0));
    // Clamped: the corners of the control net are on the surface.
    const ON_Interval u = surface.Domain(0), v = surface.Domain(1);
    EXPECT_LT(surface.PointAt(u[1], v[1]).DistanceTo(ON_3dPoint(3, 2, 1.5)), 1e-12);
}

TEST(KorNurbsSurfaceTest, CreateRefusesUnusableInput)
{
    ON_3dPointArray withNaN = Grid(3, 3);
    withNaN[4].z = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        int countU, countV;
        ON_3dPointArray points;
        int orderU, orderV;
    };
    // 70000 × 70000 exceeds the int range, so these counts must be refused however the product is
    // formed.
    const Case cases[] = {
        {"count below order", 2, 3, Grid(2, 3), 3, 2},
        {"order 1", 3, 3, Grid(3, 3), 1, 2},
        {"too few points", 3, 3, Grid(3, 2), 2, 2},
        {"NaN point", 3, 3, withNaN, 2, 2},
        {"counts whose product overflows", 70000, 70000, Grid(3, 3), 2, 2},
        {"negative counts", -3, -3, Grid(3, 3), 2, 2},
    };
    for (const Case& c : cases) {
        ON_NurbsSurface surface;
        EXPECT_EQ(KorNurbsSurface::Create(surface, c.countU, c.countV, c.points, 3, 1, c.orderU, c.orderV), 0)
            << c.what;
    }
}

TEST(KorNurbsSurfaceTest, GetMeshIsAGridOverTheDomain)
{
    ON_NurbsSurface surface;
    ASSERT_EQ(KorNurbsSurface::Create(surface, 4, 3, Grid(4, 3), 3, 1, 3, 2), 1);
    ON_Mesh mesh;
    ASSERT_EQ(KorNurbsSurface::GetMesh(surface, 20, 20, mesh), 1);
    // 20 × 20 cells give 21 × 21 vertices, stored row by row with u fastest.
    ASSERT_EQ(mesh.m_V.Count(), 21 * 21);
    ASSERT_EQ(mesh.m_F.Count(), 400);
    EXPECT_EQ(mesh.QuadCount(), 400);
    EXPECT_TRUE(mesh.IsValid());
    const ON_Interval u = surface.Domain(0), v = surface.Domain(1);
    EXPECT_TRUE(mesh.m_V[20 * 21 + 20] == ON_3fPoint(surface.PointAt(u[1], v[1])));
    // Vertex 5 × 21 + 7 is column 7 of row 5, at u fraction 7/20 = 0.35 and v fraction 5/20 =
    // 0.25.
    EXPECT_TRUE(mesh.m_V[5 * 21 + 7] ==
                ON_3fPoint(surface.PointAt(u.ParameterAt(0.35), v.ParameterAt(0.25))));
    // Face 21 is column 1 of row 1; its first corner is vertex 21 + 1 = 22 and its opposite corner
    // is one row and one column on.
    const ON_MeshFace& face = mesh.m_F[21]; // second row, second quad
    EXPECT_EQ(face.vi[0], 22);
    EXPECT_EQ(face.vi[2], 22 + 1 + 21);

    ON_NurbsSurface invalid;
    EXPECT_EQ(KorNurbsSurface::GetMesh(invalid, 20, 20, mesh), 0);
    EXPECT_EQ(KorNurbsSurface::GetMesh(surface, 0, 20, mesh), 0);
    // 2^20 × 2^20 cells would need more vertices than an int can count.
    EXPECT_EQ(KorNurbsSurface::GetMesh(surface, 1 << 20, 1 << 20, mesh), 0);
    EXPECT_EQ(mesh.m_F.Count(), 400); // a refused call leaves the mesh alone
}

TEST(KorNurbsSurfaceTest, PatchesRunThroughTheCornersInOrder)
{
    const ON_3dPoint p0(0, 0, 0), p1(2, 0, 0), p2(2, 1, 1), p3(0, 1, 0);
    ON_NurbsSurface quad;
    ASSERT_EQ(KorNurbsSurface::CreateQuad(quad, p0, p1, p2, p3), 1);
    EXPECT_TRUE(quad.IsValid());
    const ON_Interval u = quad.Domain(0), v = quad.Domain(1);
    EXPECT_EQ(quad.PointAt(u[0], v[0]), p0);
    EXPECT_EQ(quad.PointAt(u[1], v[0]), p1);
    EXPECT_EQ(quad.PointAt(u[1], v[1]), p2);
    EXPECT_EQ(quad.PointAt(u[0], v[1]), p3);

    ON_NurbsSurface triangle;
    ASSERT_EQ(KorNurbsSurface::CreateTriangle(triangle, p0, p1, p2), 1);
    // The triangle's last corner fills the whole edge at the top of the v domain, so both ends of
    // that edge are p2.
    EXPECT_EQ(triangle.PointAt(u[1], v[0]), p1);
    EXPECT_EQ(triangle.PointAt(u[0], v[1]), p2);
    EXPECT_EQ(triangle.PointAt(u[1], v[1]), p2);

    // A corner with an unset coordinate is refused.
    EXPECT_EQ(KorNurbsSurface::CreateQuad(quad, p0, p1, ON_3dPoint(ON_UNSET_VALUE, 0, 0), p3), 0);
}

} // namespace
