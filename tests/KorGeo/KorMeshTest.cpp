/*
 * Tests KorMesh, which builds ON_Mesh objects. AddTriangle and AddQuad append faces and reuse an
 * existing vertex only when its float position is exactly equal. Combine merges an array of meshes
 * into one output mesh with shifted face indices. ExtractShells splits a mesh into pieces joined
 * through equal positions. The tests check vertex and face counts, which corner lands at which
 * index, that normals, texture points and colours stay one per vertex or one for the whole mesh,
 * that faces naming missing vertices are dropped, and that sharing holds across meshes filled in
 * turn and edits made between calls.
 */
#include "KorMesh.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every face's corners stand at the points it was added with (as floats).
void ExpectFaceCorners(const ON_Mesh& mesh, int face, const std::vector<ON_3dPoint>& corners)
{
    // Expected points are rounded to float before comparing, as the mesh stores ON_3fPoint; the
    // index checks come first so a bad index ends the helper before m_V is read out of range.
    const ON_MeshFace& f = mesh.m_F[face];
    for (size_t k = 0; k < corners.size(); ++k) {
        ASSERT_GE(f.vi[k], 0);
        ASSERT_LT(f.vi[k], mesh.m_V.Count());
        EXPECT_TRUE(mesh.m_V[f.vi[k]] == ON_3fPoint(corners[k])) << "face " << face << " corner " << k;
    }
}

TEST(KorMeshTest, AddTriangleSharesExactlyEqualCornersInOrder)
{
    ON_Mesh mesh;
    const ON_3dPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
    KorMesh::AddTriangle(mesh, a, b, c);
    KorMesh::AddTriangle(mesh, a, c, d);
    // The second triangle finds a and c again and adds only d, so 3 + 1 = 4 vertices serve both
    // faces.
    ASSERT_EQ(mesh.m_V.Count(), 4);
    ASSERT_EQ(mesh.m_F.Count(), 2);
    ExpectFaceCorners(mesh, 0, {a, b, c});
    ExpectFaceCorners(mesh, 1, {a, c, d});
    EXPECT_TRUE(mesh.m_F[0].IsTriangle());
    EXPECT_TRUE(mesh.IsValid());
}

TEST(KorMeshTest, SharingFollowsExactEqualityOnly)
{
    struct Case
    {
        const char* what;
        ON_3dPoint first;
        ON_3dPoint second;
        bool shared;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each case adds two triangles whose other corners all differ, so only the first corners can
    // merge: 5 vertices when shared, 6 when not. 0.1 and 0.1 + 1e-12 round to the same float and
    // share, while 1.0f and the next float up stay apart, so no tolerance is used.
    const Case cases[] = {
        {"negative zero equals zero", ON_3dPoint(-0.0, 0, 0), ON_3dPoint(0.0, 0, 0), true},
        {"equal after rounding to float", ON_3dPoint(0.1, 0, 0), ON_3dPoint(0.1 + 1e-12, 0, 0), true},
        {"a float step apart", ON_3dPoint(1, 0, 0), ON_3dPoint(std::nextafter(1.0f, 2.0f), 0, 0), false},
        {"NaN equals nothing", ON_3dPoint(nan, 0, 0), ON_3dPoint(nan, 0, 0), false},
    };
    for (const Case& c : cases) {
        ON_Mesh mesh;
        KorMesh::AddTriangle(mesh, c.first, ON_3dPoint(5, 0, 0), ON_3dPoint(5, 5, 0));
        KorMesh::AddTriangle(mesh, c.second, ON_3dPoint(6, 0, 0), ON_3dPoint(6, 6, 0));
        EXPECT_EQ(mesh.m_V.Count(), c.shared ? 5 : 6) << c.what;
    }
}

TEST(KorMeshTest, RepeatedCornersOfOneFaceGetTheirOwnVertices)
{
    ON_Mesh mesh;
    const ON_3dPoint a(0, 0, 0), b(1, 0, 0), c(1, 1, 0);
    KorMesh::AddTriangle(mesh, a, b, c);
    // Each corner of a face gets an index of its own even when positions repeat within that face,
    // which is what lets the IsValid check on every face below pass.
    KorMesh::AddTriangle(mesh, a, a, b); // degenerate: two equal corners
    KorMesh::AddQuad(mesh, a, b, c, c);  // quad with a collapsed side
    for (int f = 0; f < mesh.m_F.Count(); ++f)
        EXPECT_TRUE(mesh.m_F[f].IsValid(mesh.m_V.Count())) << "face " << f;
    ExpectFaceCorners(mesh, 1, {a, a, b});
    ExpectFaceCorners(mesh, 2, {a, b, c, c});
    EXPECT_TRUE(mesh.m_F[2].IsQuad());
    EXPECT_TRUE(mesh.IsValid());
    // The caller's clean-up sees the degenerate faces and can drop or mend them.
    mesh.CullDegenerateFaces();
    // Two faces left after the cull shows that the degenerate faces reached the mesh as they were
    // given, for the caller to deal with.
    EXPECT_EQ(mesh.m_F.Count(), 2);
}

TEST(KorMeshTest, SharingSurvivesInterleavedMeshesAndOutsideEdits)
{
    // More meshes filled by turns than the hashes kept between calls.
    const int meshCount = 12;
    const int n = 6;
    // A 6 by 6 grid of unit quads has 7 × 7 = 49 corner positions and 36 faces; every mesh gets
    // each quad in turn, twelve meshes one after another.
    std::vector<ON_Mesh> meshes(meshCount);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (ON_Mesh& mesh : meshes) {
                const ON_3dPoint p00(i, j, 0), p10(i + 1, j, 0), p11(i + 1, j + 1, 0), p01(i, j + 1, 0);
                KorMesh::AddQuad(mesh, p00, p10, p11, p01);
            }
    for (const ON_Mesh& mesh : meshes) {
        // 49 vertices means every corner shared by neighbouring quads was found again, although
        // eleven other meshes were filled in between.
        EXPECT_EQ(mesh.m_V.Count(), (n + 1) * (n + 1));
        EXPECT_EQ(mesh.m_F.Count(), n * n);
    }

    // A vertex moved by the caller is never shared at its old position.
    ON_Mesh& mesh = meshes[0];
    // Vertex 0 moves from (0, 0, 0) to (100, 100, 100); a lookup that handed back its remembered
    // index would put the new triangle's corner there.
    mesh.m_V[0] = ON_3fPoint(100, 100, 100);
    const ON_3dPoint old(0, 0, 0), q(-1, 0, 0), r(-1, -1, 0);
    KorMesh::AddTriangle(mesh, old, q, r);
    ExpectFaceCorners(mesh, mesh.m_F.Count() - 1, {old, q, r});
    // Nor after the mesh was emptied and refilled to the same vertex count.
    mesh.Destroy();
    // Refills 50 vertices at (v, -5, 7), one more than the 49 held before, so vertex 2 sits at (2,
    // -5, 7).
    for (int v = 0; v < (n + 1) * (n + 1) + 1; ++v)
        mesh.SetVertex(v, ON_3dPoint(v, -5, 7));
    KorMesh::AddTriangle(mesh, ON_3dPoint(1, 0, 0), ON_3dPoint(2, -5, 7), ON_3dPoint(9, 9, 9));
    ExpectFaceCorners(mesh, 0, {ON_3dPoint(1, 0, 0), ON_3dPoint(2, -5, 7), ON_3dPoint(9, 9, 9)});
    EXPECT_EQ(mesh.m_F[0].vi[1], 2); // the refilled vertex at that position is found
}

TEST(KorMeshTest, PerVertexDataStaysConsistent)
{
    ON_Mesh mesh;
    KorMesh::AddTriangle(mesh, ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(0, 1, 0));
    // Normals and texture points are added by hand for the first three vertices; the second
    // triangle reuses (1, 0, 0) and (0, 1, 0) and adds only (1, 0, 1) as vertex 3, whose normal
    // and texture point it must add too.
    for (int v = 0; v < 3; ++v) {
        mesh.m_N.Append(ON_3fVector(0, 0, 1));
        mesh.m_T.Append(ON_2fPoint(0.5f, 0.5f));
    }
    KorMesh::AddTriangle(mesh, ON_3dPoint(1, 0, 0), ON_3dPoint(1, 0, 1), ON_3dPoint(0, 1, 0));
    EXPECT_EQ(mesh.m_N.Count(), mesh.m_V.Count());
    EXPECT_EQ(mesh.m_T.Count(), mesh.m_V.Count());
    // The normal added for vertex 3 must be a unit vector, not left at zero.
    EXPECT_NEAR(mesh.m_N[3].Length(), 1.0, 1e-6);
    EXPECT_TRUE(mesh.IsValid());

    // One colour is the colour of the whole mesh and stays one.
    ON_Mesh coloured;
    KorMesh::AddTriangle(coloured, ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(0, 1, 0));
    coloured.m_C.Append(ON_Color(10, 20, 30));
    KorMesh::AddQuad(coloured, ON_3dPoint(2, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(3, 1, 0),
                     ON_3dPoint(2, 1, 0));
    // The four new vertices of the quad do not turn the single colour into per-vertex colours.
    EXPECT_EQ(coloured.m_C.Count(), 1);
}

// A unit right triangle at x; a colour of 0 or more is added as the one colour of the whole mesh,
// passed to ON_Color as a packed unsigned value.
ON_Mesh Triangle(double x, int colour = -1)
{
    ON_Mesh mesh;
    KorMesh::AddTriangle(mesh, ON_3dPoint(x, 0, 0), ON_3dPoint(x + 1, 0, 0), ON_3dPoint(x, 1, 0));
    if (colour >= 0)
        mesh.m_C.Append(ON_Color(static_cast<unsigned int>(colour)));
    return mesh;
}

TEST(KorMeshTest, CombineAppendsMeshesWithMovedIndices)
{
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Triangle(0));
    meshes.Append(Triangle(10));
    meshes[1].m_F.AppendNew() = ON_MeshFace{{0, 1, 7, 7}}; // names a missing vertex
    // The output starts with a triangle of its own; 6 vertices, not 9, shows Combine replaces its
    // content.
    ON_Mesh combined = Triangle(99);
    KorMesh::Combine(meshes, combined);
    ASSERT_EQ(combined.m_V.Count(), 6);
    ASSERT_EQ(combined.m_F.Count(), 2);
    // Face 1 comes from the second mesh, its indices 0..2 moved up by 3, the vertex count of the
    // first mesh; the extra face naming vertex 7 is left out.
    ExpectFaceCorners(combined, 1, {ON_3dPoint(10, 0, 0), ON_3dPoint(11, 0, 0), ON_3dPoint(10, 1, 0)});
    EXPECT_TRUE(combined.IsValid());

    // An empty input clears the output's vertices, faces and colours.
    KorMesh::Combine(ON_ClassArray<ON_Mesh>(), combined);
    EXPECT_EQ(combined.m_V.Count(), 0);
    EXPECT_EQ(combined.m_F.Count(), 0);
    EXPECT_EQ(combined.m_C.Count(), 0);
}

TEST(KorMeshTest, CombineColours)
{
    struct Case
    {
        const char* what;
        std::vector<int> colours; // -1: none
        int expectedCount;
    };
    // A colour survives only when every mesh carries the same single one; two different colours,
    // or one mesh without, give no colour at all.
    const Case cases[] = {
        {"all one equal colour", {0x112233, 0x112233}, 1},
        {"different colours", {0x112233, 0x445566}, 0},
        {"one mesh without", {0x112233, -1}, 0},
        {"none", {-1, -1}, 0},
    };
    for (const Case& c : cases) {
        ON_ClassArray<ON_Mesh> meshes;
        for (size_t i = 0; i < c.colours.size(); ++i)
            meshes.Append(Triangle(double(i) * 5, c.colours[i]));
        ON_Mesh combined;
        KorMesh::Combine(meshes, combined);
        EXPECT_EQ(combined.m_C.Count(), c.expectedCount) << c.what;
    }

    // Per-vertex colours are kept when every mesh has them.
    ON_ClassArray<ON_Mesh> meshes;
    for (int i = 0; i < 2; ++i) {
        ON_Mesh& mesh = meshes.AppendNew();
        mesh = Triangle(i * 5);
        for (int v = 0; v < 3; ++v)
            mesh.m_C.Append(ON_Color(static_cast<unsigned int>(i * 10 + v)));
    }
    ON_Mesh combined;
    KorMesh::Combine(meshes, combined);
    ASSERT_EQ(combined.m_C.Count(), 6);
    // Colours are i × 10 + v, and vertex 1 of the second mesh becomes combined vertex 3 + 1 = 4,
    // so it keeps colour 11.
    EXPECT_EQ(static_cast<unsigned int>(combined.m_C[4]), 11u);
}

// A tetrahedron of four triangles that share no vertex index, as a binary
// STL reader builds it.
void AddLooseTetrahedron(ON_Mesh& mesh, double x)
{
    const ON_3dPoint p[4] = {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}, {x, 0, 1}};
    const int faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};
    // Each face copies its three corners as new vertices, so no two faces share an index and only
    // equal positions tie them together.
    for (const auto& f : faces) {
        const int base = mesh.m_V.Count();
        for (int k = 0; k < 3; ++k)
            mesh.SetVertex(base + k, p[f[k]]);
        mesh.SetTriangle(mesh.m_F.Count(), base, base + 1, base + 2);
    }
}

TEST(KorMeshTest, ExtractShellsSplitsByPositionNotIndex)
{
    ON_Mesh mesh;
    AddLooseTetrahedron(mesh, 0);
    // The tetrahedron at x = 10 touches nothing and must become a shell of its own.
    AddLooseTetrahedron(mesh, 10);
    AddLooseTetrahedron(mesh, 1);                             // touches the first at one corner
    mesh.SetVertex(mesh.m_V.Count(), ON_3dPoint(50, 50, 50)); // used by no face
    mesh.m_F.AppendNew() = ON_MeshFace{{0, 1, 999, 999}};     // names a missing vertex
    mesh.m_C.Append(ON_Color(1, 2, 3));                       // colour of the whole mesh

    ON_ClassArray<ON_Mesh> shells;
    shells.Append(Triangle(-5)); // the array is appended to
    // The return value counts only the shells appended, here 2, after the triangle already at
    // index 0; the unused vertex and the face naming vertex 999 land in neither shell.
    ASSERT_EQ(KorMesh::ExtractShells(mesh, shells), 2);
    ASSERT_EQ(shells.Count(), 3);
    EXPECT_EQ(shells[1].m_F.Count(), 8);  // first and third tetrahedron
    EXPECT_EQ(shells[1].m_V.Count(), 24); // vertices stay unshared
    EXPECT_EQ(shells[2].m_F.Count(), 4);
    EXPECT_EQ(shells[2].m_V.Count(), 12);
    // The lone shell's face 0 is the tetrahedron's first face, corners 0, 2, 1 of p, at x = 10.
    ExpectFaceCorners(shells[2], 0, {ON_3dPoint(10, 0, 0), ON_3dPoint(10, 1, 0), ON_3dPoint(11, 0, 0)});
    for (int s = 1; s < 3; ++s) {
        EXPECT_TRUE(shells[s].IsValid());
        // The colour of the whole mesh goes to each shell.
        EXPECT_EQ(shells[s].m_C.Count(), 1);
    }
}

// Large enough that the position tables grow many times over: every vertex
// must still be found, whether positions meet six at a time (a closed soup)
// or never (loose triangles).
TEST(KorMeshTest, SharingAndShellsHoldAtScale)
{
    // 30 patches of 120 × 120 cells, spaced side + 2.5 apart in x and raised 0.25 each in z, so no
    // two patches touch.
    const int side = 120, patches = 30;
    ON_Mesh shared, soup;
    for (int patch = 0; patch < patches; ++patch)
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                const double x = patch * (side + 2.5);
                const ON_3dPoint a(x + i, j, 0.25 * patch), b(x + i + 1, j, 0.25 * patch),
                    c(x + i + 1, j + 1, 0.25 * patch), d(x + i, j + 1, 0.25 * patch);
                KorMesh::AddTriangle(shared, a, b, c);
                KorMesh::AddTriangle(shared, a, c, d);
                // The soup copies every corner, six new vertices per cell, so its shells must be
                // found from positions alone.
                for (const ON_3dPoint& p : {a, b, c, a, c, d})
                    soup.m_V.Append(ON_3fPoint(p));
                const int v = soup.m_V.Count() - 6;
                // A triangle is stored as a face whose last index is repeated.
                soup.m_F.Append(ON_MeshFace{{v, v + 1, v + 2, v + 2}});
                soup.m_F.Append(ON_MeshFace{{v + 3, v + 4, v + 5, v + 5}});
            }
    // 30 × 121 × 121 = 439230 vertices: every corner shared by neighbouring cells of a patch is
    // found again.
    EXPECT_EQ(shared.m_V.Count(), patches * (side + 1) * (side + 1));
    EXPECT_EQ(shared.m_F.Count(), patches * side * side * 2);

    ON_ClassArray<ON_Mesh> shells;
    ASSERT_EQ(KorMesh::ExtractShells(soup, shells), patches);
    for (int s = 0; s < patches; ++s)
        EXPECT_EQ(shells[s].m_F.Count(), side * side * 2) << "shell " << s;

    // Each triangle apart from the others: one shell a triangle.
    ON_Mesh loose;
    const int triangles = 20000;
    for (int t = 0; t < triangles; ++t) {
        for (int k = 0; k < 3; ++k)
            loose.m_V.Append(ON_3fPoint(float(t), float(k), float(t % 7)));
        loose.m_F.Append(ON_MeshFace{{3 * t, 3 * t + 1, 3 * t + 2, 3 * t + 2}});
    }
    ON_ClassArray<ON_Mesh> pieces;
    EXPECT_EQ(KorMesh::ExtractShells(loose, pieces), triangles);
}

TEST(KorMeshTest, ExtractShellsOfAnEmptyMeshAppendsNothing)
{
    ON_Mesh empty;
    ON_ClassArray<ON_Mesh> shells;
    EXPECT_EQ(KorMesh::ExtractShells(empty, shells), 0);
    EXPECT_EQ(shells.Count(), 0);
}

} // namespace
