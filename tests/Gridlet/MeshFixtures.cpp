/*
 * Builds the meshes the writer tests feed in. MakeMesh turns literal lists into an ON_Mesh;
 * GridMesh makes large regular meshes; the two array builders combine both kinds into awkward
 * mixes: empty meshes, meshes with points but no faces, colourless and multi-coloured meshes, and
 * long runs of small meshes around big grids.
 */
#include "MeshFixtures.h"

namespace gridlettest {

// Each face gives four indices, and a triangle repeats its third. Colours are optional: an empty
// list leaves m_C empty.
ON_Mesh MakeMesh(std::initializer_list<ON_3fPoint> vertices, std::initializer_list<std::array<int, 4>> faces,
                 std::initializer_list<unsigned> colours)
{
    ON_Mesh mesh;
    for (const ON_3fPoint& v : vertices)
        mesh.m_V.Append(v);
    for (const std::array<int, 4>& f : faces) {
        ON_MeshFace face;
        for (int k = 0; k < 4; ++k)
            face.vi[k] = f[k];
        mesh.m_F.Append(face);
    }
    for (unsigned c : colours)
        mesh.m_C.Append(ON_Color(c));
    return mesh;
}

ON_Mesh GridMesh(int n, unsigned colour)
{
    ON_Mesh mesh;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i)
            mesh.m_V.Append(ON_3fPoint(i * 0.37f, j * -1.3f, float(i * j) / 7.0f));
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // For cell (i, j), a is its lower-left vertex, b its right neighbour, c the vertex
            // above b and d the one above a. For example, n = 2 and cell (0, 0) give a = 0, b = 1,
            // c = 4, d = 3. The result has (n + 1)² vertices and 2n² triangles.
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            ON_MeshFace lower, upper;
            lower.vi[0] = a, lower.vi[1] = b, lower.vi[2] = lower.vi[3] = c;
            upper.vi[0] = a, upper.vi[1] = c, upper.vi[2] = upper.vi[3] = d;
            mesh.m_F.Append(lower);
            mesh.m_F.Append(upper);
        }
    }
    mesh.m_C.Append(ON_Color(colour));
    return mesh;
}

// Mixes a quad, extreme and negative-zero coordinates, a mesh with no vertices, a 200 × 200 grid,
// points without faces, a colourless mesh and a mesh with three colours.
ON_ClassArray<ON_Mesh> MixedMeshes()
{
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(MakeMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2, 3}}, {0x000000FF}));
    meshes.Append(
        MakeMesh({{0.1f, -2.5f, 1e-7f}, {3e29f, 16777216.0f, -0.0f}, {7, 8, 9}, {-1, -2, -3}, {5, 5, 5}},
                 {{0, 1, 2, 2}, {0, 2, 3, 4}, {4, 3, 1, 1}}, {0x00102030}));
    meshes.Append(MakeMesh({}, {}, {0x0000FF00}));
    meshes.Append(GridMesh(200, 0x00FF0000));
    meshes.Append(MakeMesh({{2, 2, 2}, {3, 2, 2}}, {}, {0x00808080}));
    meshes.Append(MakeMesh({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {{0, 1, 2, 2}}));
    meshes.Append(
        MakeMesh({{0, 0, 2}, {1, 0, 2}, {0, 1, 2}}, {{2, 1, 0, 0}}, {0x00010203, 0x00040506, 0x00070809}));
    return meshes;
}

ON_ClassArray<ON_Mesh> ManySmallMeshesAroundGrids()
{
    ON_ClassArray<ON_Mesh> meshes;
    const auto addSmall = [&meshes](int count) {
        for (int i = 0; i < count; ++i) {
            const float x = float(i % 97), y = float(i / 97);
            // The meshes sit in rows of 97 along x. Every third one, starting at i = 0, is a
            // triangle and the rest are quads.
            meshes.Append(MakeMesh({{x, y, 0}, {x + 1, y, 0.5f}, {x + 1, y + 1, 0}, {x, y + 1, -0.5f}},
                                   {i % 3 ? std::array<int, 4>{0, 1, 2, 3} : std::array<int, 4>{0, 1, 2, 2}},
                                   {unsigned(i) * 2654435761u & 0xFFFFFFu}));
        }
    };
    addSmall(7000);
    meshes.Append(GridMesh(150, 0x00123456));
    meshes.Append(MakeMesh({}, {}));
    addSmall(9000);
    meshes.Append(GridMesh(120, 0x00654321));
    addSmall(3000);
    return meshes;
}

} // namespace gridlettest
