// A large drawing for the host's benchmarks: 3D faces, polyface meshes and
// polygon meshes in an ENTITIES section, written without any help from the
// code under test.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace benchdrawing {

// Faces are laid 500 to a row, so 200,000 of them fill 400 rows.
constexpr int kFaces = 200000;
constexpr int kPolyfaces = 20;
constexpr int kPolyfaceSide = 100; // 10,201 vertices and 10,000 quads each
constexpr int kGrids = 20;
constexpr int kGridSide = 200;

// A DXF group is two lines: the code, then its value.
inline void Group(std::string& out, int code, const std::string& value)
{
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

// The codes for y and z are the x code plus 10 and plus 20, e.g. 10/20/30 or 13/23/33, each value
// printed with six decimals.
inline void Point(std::string& out, int code, double x, double y, double z)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", x);
    Group(out, code, buf);
    std::snprintf(buf, sizeof buf, "%.6f", y);
    Group(out, code + 10, buf);
    std::snprintf(buf, sizeof buf, "%.6f", z);
    Group(out, code + 20, buf);
}

// Every entity kind takes its heights from the same field, so a corner shared by neighbouring
// faces gets one height.
inline double Height(int i, int j)
{
    return std::sin(i * 0.1) * std::cos(j * 0.07);
}

inline std::string Drawing()
{
    std::string out;
    Group(out, 0, "SECTION");
    Group(out, 2, "ENTITIES");
    for (int f = 0; f < kFaces; ++f) {
        // f = 501 gives i = 1, j = 1.
        const int i = f % 500, j = f / 500;
        Group(out, 0, "3DFACE");
        Group(out, 8, "Faces");
        Group(out, 62, std::to_string(1 + f % 255));
        Point(out, 10, i, j, Height(i, j));
        Point(out, 11, i + 1, j, Height(i + 1, j));
        Point(out, 12, i + 1, j + 1, Height(i + 1, j + 1));
        Point(out, 13, i, j + 1, Height(i, j + 1));
    }
    const int side = kPolyfaceSide + 1;
    for (int p = 0; p < kPolyfaces; ++p) {
        Group(out, 0, "POLYLINE");
        Group(out, 8, "Polyfaces");
        // Group 66 says vertices follow, flag 64 marks a polyface mesh, and 71 and 72 give the
        // vertex and face counts.
        Group(out, 66, "1");
        Group(out, 70, "64");
        Group(out, 71, std::to_string(side * side));
        Group(out, 72, std::to_string(kPolyfaceSide * kPolyfaceSide));
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                Group(out, 0, "VERTEX");
                Group(out, 8, "Polyfaces");
                // Each mesh is shifted 600 * p along x.
                Point(out, 10, i + 600.0 * p, j, Height(i, j));
                Group(out, 70, "192");
            }
        for (int j = 0; j < kPolyfaceSide; ++j)
            for (int i = 0; i < kPolyfaceSide; ++i) {
                // Vertex indices are 1-based and run row by row; for i = j = 0 the quad is 1, 2,
                // 103, 102.
                const int a = j * side + i + 1;
                Group(out, 0, "VERTEX");
                Group(out, 8, "Polyfaces");
                // Face records carry a zero location; their corners are the index groups 71 to 74.
                Point(out, 10, 0, 0, 0);
                Group(out, 70, "128");
                Group(out, 71, std::to_string(a));
                Group(out, 72, std::to_string(a + 1));
                Group(out, 73, std::to_string(a + side + 1));
                Group(out, 74, std::to_string(a + side));
            }
        Group(out, 0, "SEQEND");
    }
    for (int g = 0; g < kGrids; ++g) {
        Group(out, 0, "POLYLINE");
        Group(out, 8, "Grids");
        Group(out, 66, "1");
        // Flag 16 marks a polygon mesh whose M and N vertex counts are groups 71 and 72; each grid
        // is shifted 300 * g along y.
        Group(out, 70, "16");
        Group(out, 71, std::to_string(kGridSide));
        Group(out, 72, std::to_string(kGridSide));
        for (int m = 0; m < kGridSide; ++m)
            for (int n = 0; n < kGridSide; ++n) {
                Group(out, 0, "VERTEX");
                Group(out, 8, "Grids");
                Point(out, 10, n, m + 300.0 * g, Height(m, n));
                Group(out, 70, "64");
            }
        Group(out, 0, "SEQEND");
    }
    Group(out, 0, "ENDSEC");
    Group(out, 0, "EOF");
    return out;
}

// The drawing of the main job's benchmark, as a current DXF writer gives
// it (handles, owners, subclass markers, six decimals): 3D face triangles
// and polyface meshes of triangles, with about a million triangles in all
// at scale 1, and that many times as many entities at another scale.
constexpr int kJobFaces = 200000;
constexpr int kJobPolyfaces = 40;
constexpr int kJobSide = 100; // vertices along each side of a polyface mesh

class JobDrawing
{
  public:
    // The face and polyface counts scale together, with at least one polyface: scale 0.25 gives
    // 50,000 faces and 10 meshes, scale 4 gives 800,000 and 160.
    explicit JobDrawing(double scale = 1)
        : m_faces(int(kJobFaces * scale)), m_polyfaces(std::max(1, int(kJobPolyfaces * scale)))
    {
    }

    std::string Text()
    {
        Group(m_out, 0, "SECTION");
        Group(m_out, 2, "HEADER");
        Group(m_out, 9, "$ACADVER");
        Group(m_out, 1, "AC1015");
        Group(m_out, 9, "$HANDSEED");
        Group(m_out, 5, "FFFFFF");
        Group(m_out, 0, "ENDSEC");
        Group(m_out, 0, "SECTION");
        Group(m_out, 2, "ENTITIES");
        for (int f = 0; f < m_faces; ++f) {
            const int i = f % 500, j = f / 500;
            Entity("3DFACE", "Faces", "AcDbFace");
            Group(m_out, 62, std::to_string(1 + f % 255));
            // Odd faces take the upper triangle of their 1.5-unit square and even faces the lower
            // one; the fourth corner repeats the third, so each 3DFACE is a triangle.
            const bool upper = f % 2 == 1;
            Point(m_out, 10, i * 1.5 + 100, j * 1.5 + 100, Height(i, j));
            Point(m_out, 11, i * 1.5 + 101.5, j * 1.5 + (upper ? 101.5 : 100), Height(i + 1, j));
            Point(m_out, 12, i * 1.5 + (upper ? 100 : 101.5), j * 1.5 + 101.5, Height(i, j + 1));
            Point(m_out, 13, i * 1.5 + (upper ? 100 : 101.5), j * 1.5 + 101.5, Height(i, j + 1));
        }
        for (int p = 0; p < m_polyfaces; ++p)
            Polyface(p);
        Group(m_out, 0, "ENDSEC");
        Group(m_out, 0, "EOF");
        // m_out is moved out, so each object yields its drawing once.
        return std::move(m_out);
    }

  private:
    // The common start of an entity: type, handle, owner, layer, subclasses.
    void Entity(const char* type, const char* layer, const char* subclass)
    {
        char handle[32];
        // Handles are uppercase hex, one per entity, counting up from m_handle; every entity names
        // the same owner, 1F.
        std::snprintf(handle, sizeof handle, "%X", m_handle++);
        Group(m_out, 0, type);
        Group(m_out, 5, handle);
        Group(m_out, 330, "1F");
        Group(m_out, 100, "AcDbEntity");
        Group(m_out, 8, layer);
        Group(m_out, 100, subclass);
    }

    void Polyface(int p)
    {
        const int vertices = kJobSide * kJobSide;
        // That is 10,000 vertices and 2 * 99 * 99 = 19,602 triangles per mesh; 40 meshes plus
        // 200,000 faces make 984,080 triangles at scale 1.
        const int faces = 2 * (kJobSide - 1) * (kJobSide - 1);
        Entity("POLYLINE", "Polyfaces", "AcDbPolyFaceMesh");
        Group(m_out, 66, "1");
        Point(m_out, 10, 0, 0, 0);
        Group(m_out, 70, "64");
        Group(m_out, 71, std::to_string(vertices));
        Group(m_out, 72, std::to_string(faces));
        for (int j = 0; j < kJobSide; ++j)
            for (int i = 0; i < kJobSide; ++i) {
                Entity("VERTEX", "Polyfaces", "AcDbVertex");
                Group(m_out, 100, "AcDbPolyFaceMeshVertex");
                // A mesh is 99 * 1.25 = 123.75 units wide, so the 150-unit step leaves gaps
                // between meshes.
                Point(m_out, 10, i * 1.25 + 1000.0 + 150.0 * p, j * 1.25 + 1000.0, Height(i, j));
                Group(m_out, 70, "192");
            }
        for (int j = 0; j + 1 < kJobSide; ++j)
            for (int i = 0; i + 1 < kJobSide; ++i) {
                const int a = j * kJobSide + i + 1;
                const std::array<std::array<int, 3>, 2> triangles = {
                    {{a, a + 1, a + kJobSide + 1}, {a, a + kJobSide + 1, a + kJobSide}}};
                for (const std::array<int, 3>& corners : triangles) {
                    Entity("VERTEX", "Polyfaces", "AcDbFaceRecord");
                    Point(m_out, 10, 0, 0, 0);
                    Group(m_out, 70, "128");
                    for (int k = 0; k < 3; ++k)
                        Group(m_out, 71 + k, std::to_string(corners[k]));
                }
            }
        // SEQEND closes the polyline's vertex sequence.
        Entity("SEQEND", "Polyfaces", "AcDbEntity");
    }

    int m_faces;
    int m_polyfaces;
    std::string m_out;
    unsigned m_handle = 0x100;
};

} // namespace benchdrawing
