// Writing STL files: the exact ASCII text and binary layout, quads, empty
// input, faces that name missing vertices, and failures to write.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "KorSTL.h"
#include "TestSupport.h"

namespace {

// Each call below sets the vertices at indices 0 to 2 and one triangle over them, so every facet
// written from this mesh has exactly these three corners in this order.
ON_Mesh Triangle(const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, a);
    mesh.SetVertex(1, b);
    mesh.SetVertex(2, c);
    mesh.SetTriangle(0, 0, 1, 2);
    return mesh;
}

// The corners run counterclockwise seen from +z, so both facets of the split quad face +z; the
// binary test relies on this for its normal of (0,0,1).
ON_Mesh UnitSquare()
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
    mesh.SetVertex(1, ON_3dPoint(1, 0, 0));
    mesh.SetVertex(2, ON_3dPoint(1, 1, 0));
    mesh.SetVertex(3, ON_3dPoint(0, 1, 0));
    mesh.SetQuad(0, 0, 1, 2, 3);
    return mesh;
}

// Builds the value from the highest byte down, so the byte at offset lands in the low eight bits:
// bytes 02 00 00 00 give 2, the little-endian order STL binary uses.
uint32_t Le32At(const std::string& bytes, size_t offset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(bytes[offset + i]);
    return v;
}

// memcpy copies the four-byte pattern into a float without pointer casts; both types are four
// bytes wide.
float FloatAt(const std::string& bytes, size_t offset)
{
    const uint32_t bits = Le32At(bytes, offset);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

TEST(KorSTLWrite, AsciiText)
{
    kortest::ScratchDir dir;
    const auto path = dir / "a.stl";
    // 0.1 prints as 0.100000; 16777217 has no float and becomes 16777216.
    const ON_Mesh mesh =
        Triangle(ON_3dPoint(0.1, 0, 0), ON_3dPoint(16777217.0, 0, 0), ON_3dPoint(0, -2.5, 0));
    // The last argument 0 asks for ASCII; the corners wind clockwise seen from +z, hence the
    // expected normal (0,0,-1).
    ASSERT_EQ(1, KorSTL::MeshToSTL(mesh, CString(path.c_str()), 0));
    // The sign of a zero in the normal depends on how it was computed.
    std::string text = kortest::ReadFile(path);
    // Each pass finds the first remaining "-0.000000" and erases only its minus sign, so the loop
    // ends once no negative zero is left.
    for (size_t at; (at = text.find("-0.000000")) != std::string::npos;)
        text.erase(at, 1);
    EXPECT_EQ("solid\n"
              "  facet normal 0.000000 0.000000 -1.000000\n"
              "    outer loop\n"
              "      vertex 0.100000 0.000000 0.000000\n"
              "      vertex 16777216.000000 0.000000 0.000000\n"
              "      vertex 0.000000 -2.500000 0.000000\n"
              "    endloop\n"
              "  endfacet\n"
              "endsolid\n",
              text);
}

// Every coordinate is rounded to a float and printed as "%f" prints it.
TEST(KorSTLWrite, AsciiNumbersArePrintfText)
{
    // Covers negative zero, tiny values below float range, values near the float limit and
    // integers above 2^24 that a float cannot hold exactly.
    const double values[] = {0.1,        -1e-7,      5e-7,           -5e-7,      1.5e-6,       2.5e-6,
                             123456.789, -0.0,       1e20,           -3.4e38,    16777217.0,   0.1234565,
                             9.2e12,     1e-40,      999999.9999999, -2.0000005, 4294967296.5, 0.0000015,
                             7.0,        -65536.125, 3e-39};
    constexpr int n = sizeof values / sizeof values[0];
    ON_Mesh mesh;
    for (int i = 0; i < n; ++i)
        mesh.SetVertex(i, ON_3dPoint(values[i], values[(i + 1) % n], values[(i + 2) % n]));
    // Seven triangles over vertices 0 to 20 use each vertex once and in order, since 21 is a
    // multiple of three.
    for (int i = 0; i + 2 < n; i += 3)
        mesh.SetTriangle(i / 3, i, i + 1, i + 2);
    kortest::ScratchDir dir;
    ASSERT_EQ(1, KorSTL::MeshToSTL(mesh, CString((dir / "n.stl").c_str()), 0));

    const std::string text = kortest::ReadFile(dir / "n.stl");
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        char line[256];
        // Rounds to float first, then widens for "%f", which is the text each vertex line must
        // match.
        std::snprintf(line, sizeof line, "      vertex %f %f %f\n", double(float(values[i])),
                      double(float(values[(i + 1) % n])), double(float(values[(i + 2) % n])));
        at = text.find("      vertex ", at);
        ASSERT_NE(std::string::npos, at) << i;
        EXPECT_EQ(line, text.substr(at, std::strlen(line))) << values[i];
        // Steps past the match so the next find reaches the following vertex line rather than this
        // one.
        ++at;
    }
}

TEST(KorSTLWrite, DegenerateTriangleHasZeroNormal)
{
    kortest::ScratchDir dir;
    // Collinear corners give a zero cross product; the expected line requires three zeros rather
    // than any text from dividing by a zero length.
    const ON_Mesh mesh = Triangle(ON_3dPoint(1, 1, 1), ON_3dPoint(2, 2, 2), ON_3dPoint(3, 3, 3));
    ASSERT_EQ(1, KorSTL::MeshToSTL(mesh, CString((dir / "d.stl").c_str()), 0));
    EXPECT_NE(std::string::npos,
              kortest::ReadFile(dir / "d.stl").find("  facet normal 0.000000 0.000000 0.000000\n"));
}

TEST(KorSTLWrite, BinaryLayout)
{
    kortest::ScratchDir dir;
    const auto path = dir / "b.stl";
    ASSERT_EQ(1, KorSTL::MeshToSTL(UnitSquare(), CString(path.c_str()), 1));
    const std::string bytes = kortest::ReadFile(path);
    // 80-byte header plus 4-byte facet count, then 50 bytes per facet; the quad yields two facets.
    ASSERT_EQ(84u + 2 * 50, bytes.size());

    const char title[] = "Binary STL file\nCreated by KorIO (Orvane";
    // The 80 header bytes hold 40 two-byte characters, each low byte followed by a zero byte.
    for (size_t i = 0; i < 40; ++i) {
        EXPECT_EQ(title[i], bytes[2 * i]) << i;
        EXPECT_EQ('\0', bytes[2 * i + 1]) << i;
    }
    EXPECT_EQ(2u, Le32At(bytes, 80));
    for (size_t facet = 0; facet < 2; ++facet) {
        // Each facet is a 12-byte normal, three 12-byte corners, then a 2-byte attribute at
        // offsets 48 and 49.
        const size_t at = 84 + 50 * facet;
        EXPECT_EQ(0.0f, FloatAt(bytes, at));
        EXPECT_EQ(0.0f, FloatAt(bytes, at + 4));
        EXPECT_EQ(1.0f, FloatAt(bytes, at + 8));
        EXPECT_EQ(0, bytes[at + 48]);
        EXPECT_EQ(0, bytes[at + 49]);
    }
    // The quad splits along 0-2: (0,1,2) in its place, (0,2,3) appended.
    EXPECT_EQ(1.0f, FloatAt(bytes, 84 + 12 + 24));      // corner 3 of facet 0 = (1,1,0)
    EXPECT_EQ(1.0f, FloatAt(bytes, 84 + 50 + 12 + 28)); // corner 3 of facet 1 = (0,1,0)
}

// Reaches the writer's protected facet step.
struct KorSTLProbe : KorSTL
{
    using KorSTL::WriteFace;
};

// One facet written alone is the facet a whole-mesh write puts after its
// header: 50 bytes in binary, the seven facet lines in ASCII.
TEST(KorSTLWrite, WriteFaceWritesTheFacetOfAMeshWrite)
{
    kortest::ScratchDir dir;
    const ON_3dPoint a(0.1, 0, 2), b(3, 0.5, 0), c(-1, -2.5, 7);
    for (int binary : {1, 0}) {
        ASSERT_EQ(1, KorSTL::MeshToSTL(Triangle(a, b, c), CString((dir / "mesh.stl").c_str()), binary));
        const std::string mesh = kortest::ReadFile(dir / "mesh.stl");
        // Text mode for ASCII and binary mode for binary match how a whole-mesh write opens its
        // file.
        FILE* file = fopen((dir / "face.stl").c_str(), binary ? "wb" : "w");
        ASSERT_NE(nullptr, file);
        KorSTLProbe::WriteFace(file, a, b, c, binary);
        ASSERT_EQ(0, fclose(file));
        const std::string face = kortest::ReadFile(dir / "face.stl");
        // Binary drops the 84-byte header; ASCII drops the 6 bytes of "solid\n" and the 9 of
        // "endsolid\n".
        const std::string expected = binary ? mesh.substr(84) : mesh.substr(6, mesh.size() - 6 - 9);
        EXPECT_EQ(expected, face) << "binary " << binary;
    }
}

TEST(KorSTLWrite, NoMeshesWriteAnEmptySolid)
{
    kortest::ScratchDir dir;
    const ON_ClassArray<ON_Mesh> none;
    // The array form with no meshes still writes a complete solid rather than failing.
    ASSERT_EQ(1, KorSTL::MeshToSTL(none, CString((dir / "a.stl").c_str()), 0));
    EXPECT_EQ("solid\nendsolid\n", kortest::ReadFile(dir / "a.stl"));
    ASSERT_EQ(1, KorSTL::MeshToSTL(none, CString((dir / "b.stl").c_str()), 1));
    const std::string bytes = kortest::ReadFile(dir / "b.stl");
    // Only the header and a zero count remain.
    ASSERT_EQ(84u, bytes.size());
    EXPECT_EQ(0u, Le32At(bytes, 80));
}

TEST(KorSTLWrite, SeveralMeshesBecomeOneSolid)
{
    kortest::ScratchDir dir;
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(UnitSquare());
    meshes.Append(Triangle(ON_3dPoint(0, 0, 5), ON_3dPoint(1, 0, 5), ON_3dPoint(0, 1, 5)));
    const auto path = dir / "two.stl";
    ASSERT_EQ(1, KorSTL::MeshToSTL(meshes, CString(path.c_str()), 0));
    ON_ClassArray<ON_Mesh> read;
    ASSERT_EQ(1, KorSTL::STLToMesh(CString(path.c_str()), read));
    // The quad's two triangles plus the extra triangle read back as three faces of one mesh.
    ASSERT_EQ(1, read.Count());
    EXPECT_EQ(3, read[0].FaceCount());
}

// A face naming a vertex the mesh lacks is left out, and the binary count
// says how many facets follow.
TEST(KorSTLWrite, FacesOutsideTheVertexListAreLeftOut)
{
    kortest::ScratchDir dir;
    ON_Mesh mesh = Triangle(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(0, 1, 0));
    ON_MeshFace bad;
    bad.vi[0] = 0;
    bad.vi[1] = 1;
    // Equal vi[2] and vi[3] make this face a triangle in the ON_MeshFace layout; index 7 is past
    // the three vertices.
    bad.vi[2] = bad.vi[3] = 7;
    mesh.m_F.Append(bad);
    // The same face again, now with a negative index, so both sides of the range are checked.
    bad.vi[2] = bad.vi[3] = -1;
    mesh.m_F.Append(bad);
    ASSERT_EQ(1, KorSTL::MeshToSTL(mesh, CString((dir / "b.stl").c_str()), 1));
    const std::string bytes = kortest::ReadFile(dir / "b.stl");
    // Only the valid triangle is written, and the count at byte 80 agrees with the bytes that
    // follow.
    ASSERT_EQ(84u + 50, bytes.size());
    EXPECT_EQ(1u, Le32At(bytes, 80));
}

TEST(KorSTLWrite, FailuresToWrite)
{
    kortest::ScratchDir dir;
    const ON_Mesh mesh = UnitSquare();
    for (int binary : {0, 1}) {
        // Clearing the error first shows that this call is the one that set it.
        KorSTL::SetError(L"");
        // A path under missing folders fails when opened, yet gives the same message as a failed
        // write.
        EXPECT_EQ(0, KorSTL::MeshToSTL(mesh, CString((dir / "no" / "such" / "folder.stl").c_str()), binary));
        EXPECT_EQ(CString(L"Unable to write to STL file"), KorSTL::GetError());
        // A device that takes no data fails on the write, not on the open.
        KorSTL::SetError(L"");
        EXPECT_EQ(0, KorSTL::MeshToSTL(mesh, CString(L"/dev/full"), binary));
        EXPECT_EQ(CString(L"Unable to write to STL file"), KorSTL::GetError());
    }
}

TEST(KorSTLWrite, RoundTrip)
{
    kortest::ScratchDir dir;
    const ON_Mesh mesh =
        Triangle(ON_3dPoint(1.25, -3.5, 1e-3), ON_3dPoint(2e5, 0.1, 7), ON_3dPoint(-4, 4, 0));
    for (int binary : {0, 1}) {
        const auto path = dir / (binary ? "b.stl" : "a.stl");
        ASSERT_EQ(1, KorSTL::MeshToSTL(mesh, CString(path.c_str()), binary));
        ON_Mesh read;
        ASSERT_EQ(1, KorSTL::STLToMesh(CString(path.c_str()), read));
        ASSERT_EQ(1, read.FaceCount());
        for (int k = 0; k < 3; ++k) {
            const ON_3fPoint& expected = mesh.m_V[k];
            // Corners are looked up through the face's indices, so the check holds whatever order
            // the reader stores vertices in.
            const ON_3fPoint& got = read.m_V[read.m_F[0].vi[k]];
            // ASCII keeps six decimals; binary keeps the floats.
            const float tolerance = binary ? 0.0f : 5e-7f * std::max(1.0f, std::abs(expected.x));
            EXPECT_NEAR(expected.x, got.x, tolerance);
            EXPECT_NEAR(expected.y, got.y, binary ? 0.0f : 5e-7f);
            EXPECT_NEAR(expected.z, got.z, binary ? 0.0f : 5e-7f);
        }
    }
}

} // namespace
