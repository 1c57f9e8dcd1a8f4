// Writing OBJ and MTL files: the exact layout, material colours, vertex
// numbering across objects, combining, and failures to create or write.
#include <filesystem>
#include <string>

#include "KorOBJ.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Every written OBJ and MTL file begins with these two comment lines and a blank line. The
// exact-layout expectations below are built on them.
const std::string kObjHeader = "## Wavefront OBJ file\n## Created by Orvane Geometry Library\n\n";
const std::string kMtlHeader = "## Wavefront MTL file\n## Created by Orvane Geometry Library\n\n";

// A mesh of one triangle and, from four vertices on, one quad after it.
ON_Mesh Mesh(int vertices, double x)
{
    // Vertex i is placed at (x + i, -0.25 or 0.5, 0.1), with y -0.25 for even i and 0.5 for odd i.
    // Mesh(4, 10.0) therefore gives x 10 to 13 with y -0.25, 0.5, -0.25, 0.5, exactly the lines
    // expected at 457.
    ON_Mesh mesh;
    for (int i = 0; i < vertices; ++i)
        mesh.SetVertex(i, ON_3dPoint(x + i, i % 2 ? 0.5 : -0.25, 0.1));
    // The triangle always uses vertices 0 to 2, so Mesh(2000, ...) still has only two faces and is
    // large only through its vertex lines.
    mesh.SetTriangle(0, 0, 1, 2);
    if (vertices >= 4)
        mesh.SetQuad(1, 0, 1, 2, 3);
    return mesh;
}

CString PathOf(const fs::path& path)
{
    return CString(path.c_str());
}

TEST(KorOBJWrite, OneMeshWithItsMaterial)
{
    kortest::ScratchDir dir;
    ON_Mesh mesh = Mesh(3, 1.0);
    // One colour with alpha 102 sets Ka, Kd and Ks to 255/255, 0/255 and 51/255, which is 1, 0,
    // 0.2. It also sets Tf to 102/255 = 0.4 and d to 1 - 0.4 = 0.6.
    mesh.m_C.Append(ON_Color(255, 0, 51, 102));
    // The last argument 1 asks for a material file. Its name is the OBJ name with the extension
    // changed and the space turned into a hyphen.
    ASSERT_EQ(1, KorOBJ::MeshToOBJ(mesh, PathOf(dir / "my part.obj"), 1));
    EXPECT_EQ(kObjHeader + "mtllib my-part.mtl\n"
                           "v 1.000000 -0.250000 0.100000\n"
                           "v 2.000000 0.500000 0.100000\n"
                           "v 3.000000 -0.250000 0.100000\n"
                           "g Object1\nusemtl Material1\nf 1 2 3\n",
              kortest::ReadFile(dir / "my part.obj"));
    EXPECT_EQ(kMtlHeader + "\nnewmtl Material1\n"
                           "Ka 1.000000 0.000000 0.200000\n"
                           "Kd 1.000000 0.000000 0.200000\n"
                           "Ks 1.000000 0.000000 0.200000\n"
                           "Tf 0.400000 0.400000 0.400000\n"
                           "d 0.600000\nNs 0\n",
              kortest::ReadFile(dir / "my-part.mtl"));
}

TEST(KorOBJWrite, MeshWithoutOneColourGetsWhite)
{
    kortest::ScratchDir dir;
    // Three colours, one per vertex, are not the single mesh colour, so this mesh and the
    // uncoloured one must both get the same white material with Tf 0 and d 1.
    ON_Mesh perVertex = Mesh(3, 0.0);
    for (int i = 0; i < 3; ++i)
        perVertex.m_C.Append(ON_Color(10, 20, 30));
    for (const ON_Mesh& mesh : {perVertex, Mesh(3, 0.0)}) {
        ASSERT_EQ(1, KorOBJ::MeshToOBJ(mesh, PathOf(dir / "a.obj"), 1));
        EXPECT_EQ(kMtlHeader + "\nnewmtl Material1\nKa 1.000000 1.000000 1.000000\n"
                               "Kd 1.000000 1.000000 1.000000\nKs 1.000000 1.000000 1.000000\n"
                               "Tf 0.000000 0.000000 0.000000\nd 1.000000\nNs 0\n",
                  kortest::ReadFile(dir / "a.mtl"));
    }
}

TEST(KorOBJWrite, ObjectsNumberTheirVerticesAfterEarlierOnes)
{
    kortest::ScratchDir dir;
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Mesh(3, 0.0));
    meshes.Append(Mesh(4, 10.0));
    meshes[1].m_C.Append(ON_Color(0, 255, 0));
    // All v lines of every object come before the first g line. Object2's faces therefore number
    // from 4, after the 3 vertices of Object1.
    ASSERT_EQ(1, KorOBJ::MeshToOBJ(meshes, PathOf(dir / "two.obj"), 1, 0));
    EXPECT_EQ(kObjHeader + "mtllib two.mtl\n"
                           "v 0.000000 -0.250000 0.100000\nv 1.000000 0.500000 0.100000\n"
                           "v 2.000000 -0.250000 0.100000\n"
                           "v 10.000000 -0.250000 0.100000\nv 11.000000 0.500000 0.100000\n"
                           "v 12.000000 -0.250000 0.100000\nv 13.000000 0.500000 0.100000\n"
                           "g Object1\nusemtl Material1\nf 1 2 3\n"
                           "g Object2\nusemtl Material2\nf 4 5 6\nf 4 5 6 7\n",
              kortest::ReadFile(dir / "two.obj"));
    const std::string mtl = kortest::ReadFile(dir / "two.mtl");
    // The material of the green second mesh follows a blank line after Material1.
    EXPECT_NE(std::string::npos, mtl.find("\n\nnewmtl Material2\nKa 0.000000 1.000000 0.000000\n"));

    // With materials off, no mtllib or usemtl line is written and no .mtl file is created.
    ASSERT_EQ(1, KorOBJ::MeshToOBJ(meshes, PathOf(dir / "plain.obj"), 0, 0));
    const std::string plain = kortest::ReadFile(dir / "plain.obj");
    EXPECT_EQ(std::string::npos, plain.find("mtl"));
    EXPECT_NE(std::string::npos, plain.find("g Object2\nf 4 5 6\nf 4 5 6 7\n"));
    EXPECT_FALSE(fs::exists(dir / "plain.mtl"));
}

TEST(KorOBJWrite, CombiningAndSingleMeshArrays)
{
    kortest::ScratchDir dir, other;
    ON_ClassArray<ON_Mesh> one;
    one.Append(Mesh(4, 0.0));
    // Combining a single-mesh array must give byte for byte the same pair of files as the
    // single-mesh writer.
    ASSERT_EQ(1, KorOBJ::MeshToOBJ(one, PathOf(dir / "a.obj"), 1, 1));
    ASSERT_EQ(1, KorOBJ::MeshToOBJ(one[0], PathOf(other / "a.obj"), 1));
    EXPECT_EQ(kortest::ReadFile(other / "a.obj"), kortest::ReadFile(dir / "a.obj"));
    EXPECT_EQ(kortest::ReadFile(other / "a.mtl"), kortest::ReadFile(dir / "a.mtl"));

    ON_ClassArray<ON_Mesh> two;
    two.Append(Mesh(3, 0.0));
    two.Append(Mesh(3, 5.0));
    ASSERT_EQ(1, KorOBJ::MeshToOBJ(two, PathOf(dir / "combined.obj"), 0, 1));
    const std::string text = kortest::ReadFile(dir / "combined.obj");
    EXPECT_EQ(std::string::npos, text.find("g Object2"));
    // Combining puts every face under Object1. The second mesh's triangle still counts past the
    // first mesh's 3 vertices, giving 4 5 6.
    EXPECT_NE(std::string::npos, text.find("g Object1\nf 1 2 3\nf 4 5 6\n"));
}

TEST(KorOBJWrite, FacesNamingMissingVerticesAreLeftOut)
{
    kortest::ScratchDir dir;
    ON_Mesh mesh = Mesh(3, 0.0);
    // A face with vi[2] equal to vi[3] is a triangle. Index 7 is past the 3 vertices, so the whole
    // face is left out, just as the face with -1 is.
    mesh.m_F.AppendNew() = ON_MeshFace{{0, 1, 7, 7}};
    mesh.m_F.AppendNew() = ON_MeshFace{{-1, 0, 1, 2}};
    ASSERT_EQ(1, KorOBJ::MeshToOBJ(mesh, PathOf(dir / "a.obj"), 0));
    EXPECT_NE(std::string::npos, kortest::ReadFile(dir / "a.obj").find("g Object1\nf 1 2 3\n"));
    EXPECT_EQ(std::string::npos, kortest::ReadFile(dir / "a.obj").find("f 1 2 8"));
}

TEST(KorOBJWrite, Failures)
{
    kortest::ScratchDir dir;
    const ON_Mesh mesh = Mesh(3, 0.0);

    // No MTL file, so no OBJ file either.
    KorOBJ::SetError(L"");
    // The MTL file is written first. A missing folder fails there, and the OBJ file is never
    // attempted.
    EXPECT_EQ(0, KorOBJ::MeshToOBJ(mesh, PathOf(dir / "missing" / "a.obj"), 1));
    EXPECT_EQ(CString(L"Unable to write to MTL file"), KorOBJ::GetError());

    // The OBJ file cannot be created: no MTL file is left without it.
    fs::create_directory(dir / "taken.obj");
    KorOBJ::SetError(L"");
    EXPECT_EQ(0, KorOBJ::MeshToOBJ(mesh, PathOf(dir / "taken.obj"), 1));
    EXPECT_EQ(CString(L"Unable to write to OBJ file"), KorOBJ::GetError());
    EXPECT_FALSE(fs::exists(dir / "taken.mtl"));

    // A write that fails after the open is a failure too, not a short file.
    if (fs::exists("/dev/full")) {
        KorOBJ::SetError(L"");
        EXPECT_EQ(0, KorOBJ::MeshToOBJ(mesh, CString(L"/dev/full"), 0));
        EXPECT_EQ(CString(L"Unable to write to OBJ file"), KorOBJ::GetError());
    }
}

TEST(KorOBJWrite, PairIsReplacedTogetherOrNotAtAll)
{
    // The MTL file fits under the limit, the OBJ file does not.
    const ON_Mesh mesh = Mesh(2000, 0.0);
    for (bool oldMtl : {true, false}) {
        SCOPED_TRACE(oldMtl ? "older pair" : "older OBJ file alone");
        kortest::ScratchDir dir;
        kortest::WriteFile(dir / "part.obj", "old obj");
        if (oldMtl)
            kortest::WriteFile(dir / "part.mtl", "old mtl");
        {
            // The limit holds only inside this block, so the later calls write freely.
            kortest::FileSizeLimit full(4096);
            EXPECT_EQ(0, KorOBJ::MeshToOBJ(mesh, PathOf(dir / "part.obj"), 1));
        }
        EXPECT_EQ(CString(L"Unable to write to OBJ file"), KorOBJ::GetError());
        EXPECT_EQ("old obj", kortest::ReadFile(dir / "part.obj"));
        // When there was no older MTL file, the new one must not remain after the failed OBJ
        // write.
        EXPECT_EQ(oldMtl, fs::exists(dir / "part.mtl"));
        if (oldMtl)
            EXPECT_EQ("old mtl", kortest::ReadFile(dir / "part.mtl"));
        // Counting the folder's entries shows that no temporary or partial file is left beside the
        // kept ones.
        EXPECT_EQ(oldMtl ? 2 : 1, std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));

        // Once the limit is lifted, the same call succeeds and replaces both files.
        ASSERT_EQ(1, KorOBJ::MeshToOBJ(mesh, PathOf(dir / "part.obj"), 1));
        EXPECT_NE(std::string::npos, kortest::ReadFile(dir / "part.mtl").find("newmtl Material1"));
    }
}

TEST(KorOBJWrite, ReadsBackAsWritten)
{
    kortest::ScratchDir dir;
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(Mesh(4, 0.0));
    meshes.Append(Mesh(3, 20.0));
    ASSERT_EQ(1, KorOBJ::MeshToOBJ(meshes, PathOf(dir / "a.obj"), 1, 0));
    ON_ClassArray<ON_Mesh> back;
    ASSERT_EQ(1, KorOBJ::OBJToMesh(PathOf(dir / "a.obj"), back));
    ASSERT_EQ(2, back.Count());
    for (int m = 0; m < 2; ++m) {
        ASSERT_EQ(meshes[m].FaceCount(), back[m].FaceCount());
        for (int f = 0; f < meshes[m].FaceCount(); ++f) {
            for (int c = 0; c < 4; ++c) {
                // All four corners are compared. For a triangle vi[3] repeats vi[2], so the
                // written quad must read back as a quad and the triangles as triangles.
                EXPECT_EQ(meshes[m].m_V[meshes[m].m_F[f].vi[c]], back[m].m_V[back[m].m_F[f].vi[c]]);
            }
        }
    }
}

} // namespace
