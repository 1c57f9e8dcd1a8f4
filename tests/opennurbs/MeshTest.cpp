/*
 * Unit tests for ON_Mesh editing, validation, quad splitting, appending, culling, copying and
 * transforms, each built from small hand-made meshes. MakeMesh appends the given vertices and
 * faces straight into m_V and m_F without checks, so tests can plant bad indices. Square gives a
 * one-quad unit square. Faces flattens m_F into four-index lists that compare directly with
 * FaceList literals. Each test builds its own mesh, edits it, and checks counts, index lists and
 * the per-vertex arrays m_N, m_T and m_C.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

ON_Mesh MakeMesh(const std::vector<ON_3fPoint>& vertices, const std::vector<ON_MeshFace>& faces)
{
    ON_Mesh mesh;
    for (const ON_3fPoint& v : vertices)
        mesh.m_V.Append(v);
    for (const ON_MeshFace& f : faces)
        mesh.m_F.Append(f);
    return mesh;
}

// Unit square quad plus a point off to the side, for culls and appends.
ON_Mesh Square()
{
    return MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{{0, 1, 2, 3}}});
}

// Always lists four indices per face, so a triangle shows vi[3] equal to vi[2].
std::vector<std::vector<int>> Faces(const ON_Mesh& mesh)
{
    std::vector<std::vector<int>> faces;
    for (int i = 0; i < mesh.m_F.Count(); ++i)
        faces.push_back({mesh.m_F[i].vi[0], mesh.m_F[i].vi[1], mesh.m_F[i].vi[2], mesh.m_F[i].vi[3]});
    return faces;
}

using FaceList = std::vector<std::vector<int>>;

} // namespace

TEST(Mesh, SizingConstructorReservesOnly)
{
    // Arguments give 10 faces then 30 vertices. Capacity is reserved, but both counts stay zero
    // and the true flags do not make normals present.
    ON_Mesh mesh(10, 30, true, true);
    EXPECT_EQ(0, mesh.VertexCount());
    EXPECT_EQ(0, mesh.FaceCount());
    EXPECT_GE(mesh.m_V.Capacity(), 30);
    EXPECT_GE(mesh.m_F.Capacity(), 10);
    EXPECT_FALSE(mesh.HasVertexNormals());
}

TEST(Mesh, SetVertexAndFacesOverwriteOrAppendOnly)
{
    ON_Mesh mesh;
    // SetVertex accepts an index at most equal to the current count. Index 1 on an empty mesh is a
    // gap and is refused, while an index equal to the count appends.
    EXPECT_FALSE(mesh.SetVertex(1, ON_3dPoint(0, 0, 0)));
    EXPECT_TRUE(mesh.SetVertex(0, ON_3dPoint(0, 0, 0)));
    EXPECT_TRUE(mesh.SetVertex(1, ON_3dPoint(1, 0, 0)));
    EXPECT_TRUE(mesh.SetVertex(2, ON_3dPoint(0, 1, 0)));
    // An existing index is overwritten, so the count stays 3 and the double point is stored as
    // float.
    EXPECT_TRUE(mesh.SetVertex(1, ON_3dPoint(2, 0, 0)));
    EXPECT_EQ(3, mesh.VertexCount());
    EXPECT_EQ(ON_3fPoint(2, 0, 0), mesh.m_V[1]);

    // SetTriangle stores vi[3] = vi[2], which is why the face reads {0,1,2,2} and IsTriangle
    // holds.
    EXPECT_TRUE(mesh.SetTriangle(0, 0, 1, 2));
    EXPECT_FALSE(mesh.SetTriangle(2, 0, 1, 2)); // gap: refused
    // A false return therefore does not mean nothing changed: the face is kept and QuadCount
    // counts it.
    EXPECT_FALSE(mesh.SetQuad(1, 0, 1, 2, 3));  // stored, but index 3 is out of range
    EXPECT_EQ(2, mesh.FaceCount());
    EXPECT_EQ((FaceList{{0, 1, 2, 2}, {0, 1, 2, 3}}), Faces(mesh));
    EXPECT_EQ(1, mesh.QuadCount());
    EXPECT_TRUE(mesh.m_F[0].IsTriangle());
}

TEST(Mesh, ConvertQuadsToTrianglesSplitsOnShorterDiagonalAndAppends)
{
    // Face 0: diagonal 1-3 is shorter; face 1 a triangle; face 2: 0-2 shorter;
    // face 3: a square (tie keeps 0-2); face 4: collapsed side 1==2.
    ON_Mesh mesh = MakeMesh({{0, 0, 0}, {2, 0, 0}, {3, 3, 0}, {0, 1, 0}, {5, 5, 0}, {1, 1, 0}, {1, 0, 0}},
                            {{{0, 1, 2, 3}}, {{0, 1, 3, 3}}, {{1, 2, 3, 0}}, {{0, 6, 5, 3}}, {{0, 6, 6, 3}}});
    mesh.m_V.Append(ON_3fPoint(1, 0, 0)); // 7 duplicates 6 by position
    // Vertices 6 and 7 share a position, so face 4 has four distinct indices but only three
    // distinct points.
    mesh.m_F[4] = ON_MeshFace{{0, 6, 7, 3}};
    ASSERT_TRUE(mesh.ConvertQuadsToTriangles());
    // Each split quad keeps its slot for the first triangle and appends the second at the end, in
    // face order. Face 0 has |0-2| = sqrt 18 and |1-3| = sqrt 5, so it splits on 1-3 into (0,1,3)
    // and (1,2,3). Face 2 (1,2,3,0) splits on its first and third corners into (1,2,3) and
    // (1,3,0). Face 4 becomes the single triangle (0,6,3) and appends nothing.
    EXPECT_EQ((FaceList{{0, 1, 3, 3},
                        {0, 1, 3, 3},
                        {1, 2, 3, 3},
                        {0, 6, 5, 5},
                        {0, 6, 3, 3},
                        {1, 2, 3, 3},
                        {1, 3, 0, 0},
                        {0, 5, 3, 3}}),
              Faces(mesh));
    EXPECT_EQ(0, mesh.QuadCount());
}

TEST(Mesh, ConvertQuadsLeavesIndexInvalidQuadsAlone)
{
    ON_Mesh mesh = Square();
    // Index 9 is outside the four vertices, so this quad stays as it is. The valid quad still
    // splits into (0,1,2) in place and (0,2,3) appended.
    mesh.m_F.Append(ON_MeshFace{{0, 1, 2, 9}});
    mesh.ConvertQuadsToTriangles();
    EXPECT_EQ((FaceList{{0, 1, 2, 2}, {0, 1, 2, 9}, {0, 2, 3, 3}}), Faces(mesh));
}

TEST(Mesh, AppendOffsetsIndicesAndKeepsOnlyFullPerVertexArrays)
{
    ON_Mesh a = Square();
    ON_Mesh b = Square();
    for (int i = 0; i < 4; ++i) {
        a.m_N.Append(ON_3fVector(0, 0, 1));
        b.m_N.Append(ON_3fVector(0, 0, 1));
        b.m_T.Append(ON_2fPoint(0, 0));
    }
    a.m_C.Append(ON_Color(255, 0, 0)); // one colour for the whole mesh
    b.m_C.Append(ON_Color(0, 255, 0));
    a.Append(b);
    EXPECT_EQ(8, a.VertexCount());
    // b's faces are offset by a's old vertex count, 4.
    EXPECT_EQ((FaceList{{0, 1, 2, 3}, {4, 5, 6, 7}}), Faces(a));
    EXPECT_EQ(8, a.m_N.Count()); // both had normals
    EXPECT_EQ(0, a.m_T.Count()); // only the appended mesh had them
    EXPECT_EQ(0, a.m_C.Count()); // single colours are not per-vertex
    EXPECT_TRUE(a.IsValid());

    ON_Mesh empty;
    empty.Append(b);
    EXPECT_EQ(4, empty.m_T.Count()); // an empty target takes what the source has
    empty.Append(ON_Mesh());         // no vertices: ignored
    EXPECT_EQ(4, empty.m_T.Count());
    // Appending a mesh to itself uses the source's original four vertices and one face, giving 8
    // vertices and the offset face {4,5,6,7}.
    empty.Append(empty);
    EXPECT_EQ(8, empty.VertexCount());
    EXPECT_EQ((FaceList{{0, 1, 2, 3}, {4, 5, 6, 7}}), Faces(empty));

    // Indices outside the appended mesh must not turn into valid ones.
    ON_Mesh bad = Square();
    // -1 and 2147483647 are outside the 4-vertex source. The expected -1 in both slots shows such
    // indices are written as -1 rather than offset, while 1 and 2 become 9 and 10 because empty
    // already held 8 vertices.
    bad.m_F[0] = ON_MeshFace{{-1, 1, 2, 2147483647}};
    empty.Append(bad);
    EXPECT_EQ((std::vector<int>{-1, 9, 10, -1}), Faces(empty)[2]);
}

TEST(Mesh, IsValidChecksIndicesNotPositions)
{
    // Each case edits a fresh Square and states whether IsValid must accept it; name labels the
    // failure.
    struct Case
    {
        const char* name;
        void (*edit)(ON_Mesh&);
        bool valid;
    };
    // Coincident positions pass, and so does a one-entry colour list. An empty face list fails, as
    // does any face that repeats an index, including vi[3] equal to vi[0].
    const Case cases[] = {
        {"square", [](ON_Mesh&) {}, true},
        {"collapsed in space", [](ON_Mesh& m) { m.m_V[1] = m.m_V[0]; }, true},
        {"one colour entry", [](ON_Mesh& m) { m.m_C.Append(ON_Color(1, 2, 3)); }, true},
        {"no faces", [](ON_Mesh& m) { m.m_F.Empty(); }, false},
        {"index out of range", [](ON_Mesh& m) { m.m_F[0].vi[3] = 4; }, false},
        {"negative index", [](ON_Mesh& m) { m.m_F[0].vi[0] = -1; }, false},
        {"repeated index", [](ON_Mesh& m) { m.m_F[0].vi[1] = 0; }, false},
        {"vi[3] repeats vi[0]", [](ON_Mesh& m) { m.m_F[0].vi[3] = 0; }, false},
        {"short normal list", [](ON_Mesh& m) { m.m_N.Append(ON_3fVector(0, 0, 1)); }, false},
        {"not a unit normal",
         [](ON_Mesh& m) {
             // There are four normals, so the count matches, but length 2 is rejected.
             for (int i = 0; i < 4; ++i)
                 m.m_N.Append(ON_3fVector(0, 0, 2));
         },
         false},
        {"infinite vertex", [](ON_Mesh& m) { m.m_V[2].x = std::numeric_limits<float>::infinity(); }, false},
        {"too few vertices",
         [](ON_Mesh& m) {
             // With two vertices, no face can have three distinct indices.
             m.m_V.SetCount(2);
             m.m_F[0] = ON_MeshFace{{0, 1, 1, 1}};
         },
         false},
    };
    for (const Case& c : cases) {
        ON_Mesh mesh = Square();
        c.edit(mesh);
        EXPECT_EQ(c.valid, mesh.IsValid()) << c.name;
    }
    // IsValid writes its reason to the log. The exact text is pinned for a face whose vi[2] = 7 is
    // out of range.
    ON_wString report;
    ON_TextLog log(report);
    ON_Mesh bad = Square();
    bad.m_F[0].vi[2] = 7;
    EXPECT_FALSE(bad.IsValid(&log));
    EXPECT_EQ(0, report.Compare(L"ON_Mesh has a face with invalid vertex indices at index 0.\n"));
}

TEST(Mesh, CullUnusedVerticesRenumbersPerVertexArrays)
{
    ON_Mesh mesh =
        MakeMesh({{9, 9, 9}, {0, 0, 0}, {8, 8, 8}, {1, 0, 0}, {0, 1, 0}}, {{{1, 3, 4, 4}}, {{1, 3, 7, 7}}});
    for (int i = 0; i < 5; ++i)
        mesh.m_C.Append(ON_Color(i, 0, 0));
    mesh.m_T.Append(ON_2fPoint(0, 0)); // not per-vertex: left alone
    // Vertices 0 and 2 have no valid face using them, so two are removed. The rest renumber in
    // order, 1→0, 3→1 and 4→2, and the colours follow, leaving reds 1, 3 and 4.
    EXPECT_EQ(2, mesh.CullUnusedVertices());
    EXPECT_EQ((FaceList{{0, 1, 2, 2}}), Faces(mesh)); // face with index 7 dropped
    ASSERT_EQ(3, mesh.VertexCount());
    EXPECT_EQ(ON_3fPoint(1, 0, 0), mesh.m_V[1]);
    ASSERT_EQ(3, mesh.m_C.Count());
    EXPECT_EQ(1, mesh.m_C[0].Red());
    EXPECT_EQ(4, mesh.m_C[2].Red());
    EXPECT_EQ(1, mesh.m_T.Count());

    ON_Mesh unused = MakeMesh({{0, 0, 0}, {1, 0, 0}}, {});
    unused.m_C.Append(ON_Color(1, 1, 1));
    // With no faces every vertex is unused, so both go and the return value is 2.
    EXPECT_EQ(2, unused.CullUnusedVertices());
    EXPECT_EQ(0, unused.VertexCount());
    EXPECT_EQ(0, unused.m_C.Count()); // emptied entirely
}

TEST(Mesh, CullDegenerateFacesByPosition)
{
    // 0..3 a unit square; 4 lies on 1; 5 on 2.
    const std::vector<ON_3fPoint> v = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    struct Case
    {
        ON_MeshFace face;
        std::vector<int> result; // empty: removed
    };
    // {3,0,1,5} is kept as a quad because 5 shares a position with 2, which is not among its other
    // corners. {1,2,4,3} goes because 1 and 4 sit at opposite corners.
    const Case cases[] = {
        {{{0, 1, 2, 3}}, {0, 1, 2, 3}}, {{{0, 1, 2, 2}}, {0, 1, 2, 2}},
        {{{0, 1, 4, 2}}, {0, 1, 2, 2}}, // one collapsed side: a triangle
        {{{0, 1, 4, 4}}, {}},           // two distinct positions
        {{{1, 2, 4, 3}}, {}},           // diagonal corners coincide
        {{{0, 1, 2, 6}}, {}},           // out of range
        {{{0, 1, 1, 1}}, {}},           {{{3, 0, 1, 5}}, {3, 0, 1, 5}},
    };
    for (const Case& c : cases) {
        ON_Mesh mesh = MakeMesh(v, {c.face});
        mesh.CullDegenerateFaces();
        // An empty result means the face must be removed, so the expected list is empty rather
        // than holding one empty face.
        const FaceList expected = c.result.empty() ? FaceList{} : FaceList{c.result};
        EXPECT_EQ(expected, Faces(mesh)) << c.face.vi[0] << c.face.vi[1] << c.face.vi[2] << c.face.vi[3];
    }
}

TEST(Mesh, CompactDropsDegenerateFacesThenUnusedVertices)
{
    // Face 1 has 3 and 4 at one position, so it has only two distinct points. Removing it first
    // leaves 3, 4 and 5 unused, and they are then dropped.
    ON_Mesh mesh = MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 5, 5}, {5, 5, 5}, {6, 5, 5}},
                            {{{0, 1, 2, 2}}, {{3, 4, 5, 5}}});
    mesh.m_C.Append(ON_Color(10, 20, 30));
    ASSERT_TRUE(mesh.Compact());
    EXPECT_EQ(3, mesh.VertexCount());
    EXPECT_EQ((FaceList{{0, 1, 2, 2}}), Faces(mesh));
    EXPECT_EQ(1, mesh.m_C.Count()); // the mesh colour stays
    // Compact also trims spare capacity from the vertex array.
    EXPECT_EQ(mesh.m_V.Count(), mesh.m_V.Capacity());
    EXPECT_TRUE(mesh.IsValid());
}

TEST(Mesh, CopyIsDeepAndDestroyEmptiesEverything)
{
    ON_Mesh a = Square();
    a.m_C.Append(ON_Color(1, 2, 3));
    // Topology is built before the copy, so the copy must build its own, tied to b and not shared
    // with a.
    const ON_MeshTopology& top = a.Topology();
    ON_Mesh b(a);
    b.m_V[0] = ON_3fPoint(7, 7, 7);
    EXPECT_EQ(ON_3fPoint(0, 0, 0), a.m_V[0]);
    EXPECT_NE(&top, &b.Topology());
    EXPECT_EQ(&b, b.Topology().m_mesh);
    // Assignment restores b's edited vertex from a, showing it overwrites rather than merges.
    b = a;
    EXPECT_EQ(ON_3fPoint(0, 0, 0), b.m_V[0]);
    b.Destroy();
    EXPECT_EQ(0, b.VertexCount());
    EXPECT_EQ(0, b.FaceCount());
    EXPECT_EQ(0, b.m_C.Count());
}

TEST(Mesh, TransformMovesVerticesAndKeepsNormalsUnit)
{
    ON_Mesh mesh = Square();
    for (int i = 0; i < 4; ++i)
        mesh.m_N.Append(ON_3fVector(0, 0, 1));
    // Translate moves (1,1,0) by (1,2,3) to (2,3,3), and the scale (2,2,0.5) then gives (4,6,1.5).
    ASSERT_TRUE(mesh.Translate(ON_3dVector(1, 2, 3)));
    EXPECT_EQ(ON_3fPoint(2, 3, 3), mesh.m_V[2]);
    ON_Xform scale;
    scale.Scale(2, 2, 0.5);
    mesh.Transform(scale);
    EXPECT_EQ(ON_3fPoint(4, 6, 1.5f), mesh.m_V[2]);
    // After the non-uniform scale, normals are expected back at unit length with z exactly 1.
    EXPECT_NEAR(1.0, mesh.m_N[0].Length(), 1e-6);
    EXPECT_EQ(1.0f, mesh.m_N[0].z);
    // A quarter turn about Z through the origin maps (4,6) to (-6,4).
    ASSERT_TRUE(mesh.Rotate(ON_PI / 2, ON_3dVector::ZAxis, ON_3dPoint::Origin));
    EXPECT_NEAR(-6.0, mesh.m_V[2].x, 1e-5);
    EXPECT_NEAR(4.0, mesh.m_V[2].y, 1e-5);
    const ON_BoundingBox box = mesh.BoundingBox();
    EXPECT_NEAR(-6.0, box.m_min.x, 1e-5);
    EXPECT_NEAR(1.5, box.m_max.z, 1e-6);
    // An empty mesh has no points, so its box is reported invalid.
    EXPECT_FALSE(ON_Mesh().BoundingBox().IsValid());
}

TEST(Mesh, ArraysOfMeshesGrowWithoutCopyingVertices)
{
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Square());
    // The buffer address is saved so growth can be checked for deep copies. Topology is built so
    // its back pointer can be checked after element 0 moves.
    const ON_3fPoint* vertices = meshes[0].m_V.Array();
    meshes[0].Topology();
    // Growing the array relocates element 0, and the vertex buffer is expected to travel with it.
    for (int i = 0; i < 100; ++i)
        meshes.AppendNew();
    EXPECT_EQ(vertices, meshes[0].m_V.Array()); // moved, not deep-copied
    EXPECT_EQ(&meshes[0], meshes[0].Topology().m_mesh);
    // Move construction takes the buffer and leaves the source with no vertices, and the
    // topology's back pointer must name the new owner.
    ON_Mesh taken(std::move(meshes[0]));
    EXPECT_EQ(vertices, taken.m_V.Array());
    EXPECT_EQ(0, meshes[0].VertexCount());
    EXPECT_EQ(&taken, taken.Topology().m_mesh);
}
