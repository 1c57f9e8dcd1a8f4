#include "opennurbs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two triangles sharing an edge, written with duplicated vertices (as an STL
// reader produces them): mesh vertices 3 and 5 repeat 2 and 0 by position;
// vertex 6 is an unused point that lies at vertex 1.
ON_Mesh TwoTriangles()
{
    ON_Mesh mesh;
    const float p[][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}};
    for (const auto& v : p)
        mesh.m_V.Append(ON_3fPoint(v[0], v[1], v[2]));
    mesh.SetTriangle(0, 0, 1, 2);
    mesh.SetTriangle(1, 3, 4, 5);
    return mesh;
}

} // namespace

TEST(MeshTopology, VerticesGroupExactPositionsNumberedBySmallestIndex)
{
    ON_Mesh mesh = TwoTriangles();
    mesh.m_V.Append(ON_3fPoint(-0.0f, 0.0f, 0.0f)); // -0 equals +0
    mesh.m_V.Append(ON_3fPoint(0.0f, 0.0f, 1e-7f)); // near is not equal
    const ON_MeshTopology& top = mesh.Topology();
    ASSERT_EQ(5, top.TopVertexCount());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 2, 3, 0, 1, 0, 4}),
              std::vector<int>(top.m_topvi.Array(), top.m_topvi.Array() + top.m_topvi.Count()));
    ASSERT_EQ(3, top.m_topv[0].m_v_count);
    EXPECT_EQ((std::vector<int>{0, 5, 7}), std::vector<int>(top.m_topv[0].m_vi, top.m_topv[0].m_vi + 3));
    EXPECT_EQ(ON_3dPoint(1, 1, 0), top.TopVertexPoint(2));
}

TEST(MeshTopology, EdgesSortedWithFacesWalkingThemInOrder)
{
    ON_Mesh mesh = TwoTriangles();
    const ON_MeshTopology& top = mesh.Topology();
    // Topology vertices: 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1).
    ASSERT_EQ(5, top.TopEdgeCount());
    const int expected_ends[5][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}};
    for (int e = 0; e < 5; ++e) {
        EXPECT_EQ(expected_ends[e][0], top.m_tope[e].m_topvi[0]) << e;
        EXPECT_EQ(expected_ends[e][1], top.m_tope[e].m_topvi[1]) << e;
    }
    // Edge k of a face ends at face vertex k; a triangle repeats edge 2.
    // Face 0 = (0,1,2): edge 0 runs 2->0, edge 1 0->1, edge 2 1->2.
    const ON_MeshTopologyFace& f0 = top.m_topf[0];
    EXPECT_EQ((std::vector<int>{1, 0, 3, 3}), std::vector<int>(f0.m_topei, f0.m_topei + 4));
    EXPECT_EQ((std::vector<char>{1, 0, 0, 0}), std::vector<char>(f0.m_reve, f0.m_reve + 4));
    EXPECT_TRUE(f0.IsTriangle());
    // Face 1 = (2,3,0) in topology vertices: edges 0->2, 2->3, 3->0.
    const ON_MeshTopologyFace& f1 = top.m_topf[1];
    EXPECT_EQ((std::vector<int>{1, 4, 2, 2}), std::vector<int>(f1.m_topei, f1.m_topei + 4));
    EXPECT_EQ((std::vector<char>{0, 0, 1, 1}), std::vector<char>(f1.m_reve, f1.m_reve + 4));
    // The shared diagonal knows both faces; its ends know it.
    ASSERT_EQ(2, top.m_tope[1].m_topf_count);
    EXPECT_EQ(0, top.m_tope[1].m_topfi[0]);
    EXPECT_EQ(1, top.m_tope[1].m_topfi[1]);
    ASSERT_EQ(3, top.m_topv[0].m_tope_count);
    EXPECT_EQ((std::vector<int>{0, 1, 2}),
              std::vector<int>(top.m_topv[0].m_topei, top.m_topv[0].m_topei + 3));
}

TEST(MeshTopology, QuadsAndBadFaces)
{
    ON_Mesh mesh;
    for (const ON_3dPoint& p :
         {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(0, 1, 0)})
        mesh.m_V.Append(ON_3fPoint(p));
    mesh.SetQuad(0, 0, 1, 2, 3);
    mesh.m_F.Append(ON_MeshFace{{0, 1, 2, 8}}); // out of range
    const ON_MeshTopology& top = mesh.Topology();
    EXPECT_TRUE(top.m_topf[0].IsQuad());
    EXPECT_TRUE(top.m_topf[0].IsValid());
    EXPECT_EQ(4, top.TopEdgeCount());
    EXPECT_FALSE(top.m_topf[1].IsValid());
    EXPECT_EQ(-1, top.m_topf[1].m_topei[0]);
}

TEST(MeshTopology, RebuiltAfterTheMeshChanges)
{
    ON_Mesh mesh = TwoTriangles();
    EXPECT_EQ(4, mesh.Topology().TopVertexCount());
    mesh.SetVertex(3, ON_3dPoint(5, 5, 5));
    EXPECT_EQ(5, mesh.Topology().TopVertexCount());
    mesh.m_V.Append(ON_3fPoint(9, 9, 9)); // changed behind the mesh's back: the count gives it away
    EXPECT_EQ(6, mesh.Topology().TopVertexCount());
    ON_Mesh empty;
    EXPECT_EQ(0, empty.Topology().TopVertexCount());
    EXPECT_EQ(0, empty.Topology().TopEdgeCount());
}
