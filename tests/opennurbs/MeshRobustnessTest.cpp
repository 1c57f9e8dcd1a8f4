/*
 * Fuzzes ON_Mesh with 3000 seeded random meshes and checks, round by round, that topology, quad
 * splitting, self-append and Compact keep their rules on any input. RandomMesh builds each input
 * with out-of-range indices, coincident positions and the odd non-finite coordinate. Same compares
 * points so that a NaN vertex still matches its own copy. Topology, split and append run first, on
 * the untouched mesh or on copies of it. Compact is called last because it rewrites the mesh in
 * place.
 */
#include "opennurbs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Small meshes of arbitrary content, as a reader may build from bad files:
// indices anywhere in [-2, V+2), coordinates on a coarse lattice (so
// coincidences are common) with the odd NaN or infinity.
ON_Mesh RandomMesh(std::mt19937& rng)
{
    // count caps vertices and faces at 12. coord puts points on a 3x3x3 lattice so repeated
    // positions are common. odd draws 0..40, so its 0 and 1 cases each come up about 1 time in 41.
    std::uniform_int_distribution<int> count(0, 12);
    std::uniform_int_distribution<int> coord(0, 2);
    std::uniform_int_distribution<int> odd(0, 40);
    ON_Mesh mesh;
    const int vertex_count = count(rng);
    for (int i = 0; i < vertex_count; ++i) {
        ON_3fPoint p(float(coord(rng)), float(coord(rng)), float(coord(rng)));
        const int o = odd(rng);
        if (o == 0)
            p.x = std::numeric_limits<float>::quiet_NaN();
        else if (o == 1)
            p.y = -std::numeric_limits<float>::infinity();
        mesh.m_V.Append(p);
    }
    // The range is [-2, V+1], so -2, -1, V and V+1 are all out of range. With V = 0, every index a
    // face gets is invalid.
    std::uniform_int_distribution<int> index(-2, vertex_count + 1);
    const int face_count = count(rng);
    for (int f = 0; f < face_count; ++f) {
        ON_MeshFace face{{index(rng), index(rng), index(rng), index(rng)}};
        // odd < 20 holds for 20 of 41 draws, so roughly half the faces become triangles by
        // repeating vi[2].
        if (odd(rng) < 20)
            face.vi[3] = face.vi[2];
        mesh.m_F.Append(face);
    }
    // When colours are added there is one per vertex, so Compact must keep them per-vertex;
    // otherwise m_C stays empty.
    if (odd(rng) < 20)
        for (int i = 0; i < vertex_count; ++i)
            mesh.m_C.Append(ON_Color(i, 0, 0));
    return mesh;
}

bool Same(const ON_3fPoint& a, const ON_3fPoint& b)
{
    // memcmp lets a NaN coordinate match its bit-identical copy, which == alone rejects. The ==
    // fallback covers points that are equal by value but not by bit pattern.
    return std::memcmp(&a, &b, sizeof a) == 0 || a == b;
}

} // namespace

TEST(MeshRobustness, OperationsOnArbitraryMeshesKeepTheirPromises)
{
    // The fixed seed makes every round reproducible, and SCOPED_TRACE names the round that fails.
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        ON_Mesh mesh = RandomMesh(rng);
        SCOPED_TRACE(round);

        // Topology: every valid side's edge joins the side's topology vertices.
        const ON_MeshTopology& top = mesh.Topology();
        // Every mesh vertex, whether a face uses it or not, must map to a topology vertex whose
        // point is bit-for-bit its own.
        ASSERT_EQ(mesh.VertexCount(), top.m_topvi.Count());
        for (int v = 0; v < mesh.VertexCount(); ++v)
            ASSERT_TRUE(Same(mesh.m_V[v], ON_3fPoint(top.TopVertexPoint(top.m_topvi[v]))));
        for (int f = 0; f < mesh.FaceCount(); ++f) {
            const ON_MeshFace& face = mesh.m_F[f];
            for (int k = 0; k < 4; ++k) {
                // A negative edge index marks a side the topology did not build, as for an
                // index-invalid face.
                const int e = top.m_topf[f].m_topei[k];
                if (e < 0)
                    continue;
                const int* ends = top.m_tope[e].m_topvi;
                // Side k runs from face vertex (k+3)%4 to face vertex k. m_reve says the stored
                // edge runs the other way, so the expected ends swap.
                const int from = top.m_topvi[face.vi[(k + 3) % 4]], to = top.m_topvi[face.vi[k]];
                const bool rev = top.m_topf[f].m_reve[k] != 0;
                if (k == 3 && face.IsTriangle())
                    continue; // repeats edge 2
                ASSERT_EQ(rev ? to : from, ends[0]);
                ASSERT_EQ(rev ? from : to, ends[1]);
            }
        }

        // ConvertQuadsToTriangles must succeed on any input. Afterwards the only quads left are
        // those IsValid rejects.
        ON_Mesh split(mesh);
        ASSERT_TRUE(split.ConvertQuadsToTriangles());
        for (int f = 0; f < split.FaceCount(); ++f)
            ASSERT_TRUE(split.m_F[f].IsTriangle() || !split.m_F[f].IsValid(split.VertexCount()));

        // Append keeps every appended face exactly as valid as it was.
        ON_Mesh twice(mesh);
        // Append on a copy doubles the vertices. Faces double only when the source has vertices,
        // because a vertex-free source is ignored and twice keeps just its copied faces.
        twice.Append(mesh);
        ASSERT_EQ(2 * mesh.VertexCount(), twice.VertexCount());
        if (mesh.VertexCount() > 0) {
            ASSERT_EQ(2 * mesh.FaceCount(), twice.FaceCount());
            // Offsetting indices by V must not turn an out-of-range index into a valid one, nor
            // the reverse.
            for (int f = 0; f < mesh.FaceCount(); ++f)
                ASSERT_EQ(mesh.m_F[f].IsValid(mesh.VertexCount()),
                          twice.m_F[mesh.FaceCount() + f].IsValid(twice.VertexCount()));
        }

        // After Compact every face is index-valid and every vertex is used.
        mesh.Compact();
        // Each face's indices mark vertices as used. The indexing into used is in range only
        // because the IsValid assertion runs first.
        std::vector<bool> used(size_t(mesh.VertexCount()), false);
        for (int f = 0; f < mesh.FaceCount(); ++f) {
            ASSERT_TRUE(mesh.m_F[f].IsValid(mesh.VertexCount()));
            for (int i : mesh.m_F[f].vi)
                used[size_t(i)] = true;
        }
        ASSERT_EQ(used.end(), std::find(used.begin(), used.end(), false));
        // After culling, colours are either gone or still exactly one per remaining vertex.
        ASSERT_TRUE(mesh.m_C.Count() == 0 || mesh.m_C.Count() == mesh.VertexCount());
    }
}
