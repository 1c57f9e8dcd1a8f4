/*
 * Tests of ON_Brep on a hand-built brep, the unit square in world XY with one face, one outer loop
 * and four each of vertices, edges, trims and curves. UnitSquare fills every index by hand, so a
 * test can spoil one and see IsValid fail with the matching word in its log. Other checks cover
 * deep copies, Duplicate, Destroy and how Transform treats 3-D geometry, 2-D trimming curves and a
 * cached render mesh.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The unit square in world XY as a one-face brep.
ON_Brep UnitSquare()
{
    ON_Brep brep;
    const ON_3dPoint corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    auto* plane = new ON_PlaneSurface(ON_Plane::World_xy);
    brep.m_S.Append(plane);
    for (int i = 0; i < 4; ++i) {
        ON_BrepVertex& v = brep.m_V.AppendNew();
        v.point = corners[i];
        v.m_vertex_index = i;
    }
    ON_BrepFace& face = brep.m_F.AppendNew();
    face.m_face_index = 0;
    face.m_si = 0;
    face.m_li.Append(0);
    ON_BrepLoop& loop = brep.m_L.AppendNew();
    loop.m_loop_index = 0;
    loop.m_fi = 0;
    loop.m_type = ON_BrepLoop::outer;
    for (int i = 0; i < 4; ++i) {
        // Side i runs from corner i to the next; for i = 3, j wraps to 0 and closes the square.
        const int j = (i + 1) % 4;
        brep.m_C3.Append(new ON_LineCurve(corners[i], corners[j]));
        auto* c2 = new ON_LineCurve(corners[i], corners[j]);
        // The plane's u and v equal world x and y, so the same line cut to two coordinates serves
        // as the trim in parameter space.
        c2->ChangeDimension(2);
        brep.m_C2.Append(c2);
        ON_BrepEdge& e = brep.m_E.AppendNew();
        e.m_edge_index = i;
        e.m_c3i = i;
        e.m_vi[0] = i;
        e.m_vi[1] = j;
        e.m_ti.Append(i);
        e.m_real_curve_domain = e.m_this_domain = ON_Interval(0, 1);
        ON_BrepTrim& t = brep.m_T.AppendNew();
        t.m_trim_index = i;
        t.m_c2i = i;
        t.m_ei = i;
        t.m_vi[0] = i;
        t.m_vi[1] = j;
        t.m_li = 0;
        t.m_type = ON_BrepTrim::boundary;
        t.m_iso = ON_Surface::ISO(ON_Surface::S_iso + i);
        t.m_real_curve_domain = t.m_this_domain = ON_Interval(0, 1);
        loop.m_ti.Append(i);
        // Vertex i gets edge i as its start and edge i-1 as its end, so each vertex lists two
        // edges.
        brep.m_V[i].m_ei.Append(i);
        brep.m_V[j].m_ei.Append(i);
    }
    return brep;
}

} // namespace

TEST(Brep, ContainerIsValidAndCopiesDeeply)
{
    const ON_Brep brep = UnitSquare();
    ASSERT_TRUE(brep.IsValid());
    const ON_BoundingBox box = brep.BoundingBox();
    EXPECT_EQ(ON_3dPoint(1, 1, 0), box.m_max);

    ON_Brep copy(brep);
    // The copy owns its own surface and curves rather than sharing the original's pointers.
    EXPECT_NE(copy.m_S[0], brep.m_S[0]);
    EXPECT_NE(copy.m_C3[2], brep.m_C3[2]);
    copy.m_V[0].point = ON_3dPoint(5, 5, 5);
    EXPECT_EQ(ON_3dPoint(0, 0, 0), brep.m_V[0].point);

    std::unique_ptr<ON_Object> dup(brep.Duplicate());
    ASSERT_NE(nullptr, ON_Brep::Cast(dup.get()));
    EXPECT_STREQ("ON_Brep", dup->ClassId()->ClassName());
    EXPECT_TRUE(ON_Brep::Cast(dup.get())->IsValid());

    copy.Destroy();
    EXPECT_EQ(0, copy.m_F.Count());
    EXPECT_FALSE(copy.IsValid());
}

TEST(Brep, BadIndicesMakeItInvalidWithAReason)
{
    struct Case
    {
        const char* what;
        void (*spoil)(ON_Brep&);
    };
    // Each case puts one index out of range or nulls a piece; with four edges, trims and 3-D
    // curves, one loop and one surface, the values 7, 4, 99 and 1 all fall outside.
    const Case cases[] = {
        {"edge", [](ON_Brep& b) { b.m_E[1].m_c3i = 7; }},
        {"edge", [](ON_Brep& b) { b.m_E[1].m_vi[1] = -3; }},
        {"trim", [](ON_Brep& b) { b.m_T[2].m_li = 4; }},
        {"trim", [](ON_Brep& b) { b.m_T[2].m_ei = -1; }}, // a boundary trim needs its edge
        {"loop", [](ON_Brep& b) { b.m_L[0].m_ti[3] = 99; }},
        {"face", [](ON_Brep& b) { b.m_F[0].m_si = 1; }},
        {"face",
         [](ON_Brep& b) {
             delete b.m_S[0];
             b.m_S[0] = nullptr;
         }},
    };
    for (const Case& c : cases) {
        ON_Brep brep = UnitSquare();
        c.spoil(brep);
        ON_wString log;
        ON_TextLog text_log(log);
        EXPECT_FALSE(brep.IsValid(&text_log)) << c.what;
        // The log must name the kind of piece that was spoiled.
        EXPECT_NE(nullptr, wcsstr(log.Array(), ON_wString(c.what).Array())) << c.what;
    }
}

TEST(Brep, TransformMovesGeometryAndCachedMeshes)
{
    ON_Brep brep = UnitSquare();
    brep.m_F[0].m_render_mesh = new ON_Mesh;
    brep.m_F[0].m_render_mesh->SetVertex(0, ON_3dPoint(1, 1, 0));
    ON_Brep copy(brep);
    ASSERT_NE(nullptr, copy.m_F[0].m_render_mesh);
    // Copying the brep gives the face its own copy of the cached render mesh.
    EXPECT_NE(brep.m_F[0].m_render_mesh, copy.m_F[0].m_render_mesh);

    ON_Xform move;
    move.Translation(0, 0, 2);
    ASSERT_TRUE(brep.Transform(move));
    EXPECT_EQ(ON_3dPoint(1, 0, 2), brep.m_V[1].point);
    EXPECT_EQ(ON_3dPoint(1, 1, 2), brep.m_C3[1]->PointAtEnd());
    EXPECT_EQ(ON_3dPoint(0.5, 0.5, 2), brep.m_S[0]->PointAt(0.5, 0.5));
    // The mesh vertex (1,1,0) moves to z = 2 along with the rest.
    EXPECT_EQ(2.0f, brep.m_F[0].m_render_mesh->m_V[0].z);
    // The 2-D trimming curves live in parameter space and stay.
    EXPECT_EQ(ON_3dPoint(1, 0, 0), brep.m_C2[0]->PointAtEnd());
    // The copy's mesh is a separate object, so moving the original leaves it at z = 0.
    EXPECT_EQ(0.0f, copy.m_F[0].m_render_mesh->m_V[0].z);
}
