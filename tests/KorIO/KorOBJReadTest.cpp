// Reading OBJ files: which lines count, the corner rules of face lines,
// group lines, the one-mesh and grouped readers and their failures.
#include <string>
#include <vector>

#include "KorOBJ.h"
#include "TestSupport.h"

namespace {

// Reaches the exported protected line helpers.
struct KorOBJProbe : KorOBJ
{
    using KorOBJ::AddToGroupNames;
    using KorOBJ::GetLineGroupNames;
    using KorOBJ::GetVertexNumbers;
};

// Vertex n stands at (n, n*n, 0): no three of them on a line, and the x of a
// corner tells which file vertex it came from.
std::string Vertices(int count)
{
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += "v " + std::to_string(n) + " " + std::to_string(n * n) + " 0\n";
    return text;
}

// Each face as the file numbers of its corners, "1 2 3" or "1 2 3 4".
std::vector<std::string> Faces(const ON_Mesh& mesh)
{
    std::vector<std::string> faces;
    for (int f = 0; f < mesh.FaceCount(); ++f) {
        const ON_MeshFace& face = mesh.m_F[f];
        std::string text;
        for (int c = 0; c < (face.IsTriangle() ? 3 : 4); ++c)
            text += (c ? " " : "") + std::to_string(int(mesh.m_V[face.vi[c]].x));
        faces.push_back(text);
    }
    return faces;
}

struct Read
{
    int result;
    ON_Mesh mesh;
};

Read ReadOne(const std::string& bytes)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "in.obj", bytes);
    Read read{0, {}};
    read.result = KorOBJ::OBJToMesh(CString((dir / "in.obj").c_str()), read.mesh);
    return read;
}

std::vector<std::vector<std::string>> ReadGroups(const std::string& bytes)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "in.obj", bytes);
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew(); // old content goes
    EXPECT_EQ(1, KorOBJ::OBJToMesh(CString((dir / "in.obj").c_str()), meshes));
    std::vector<std::vector<std::string>> groups;
    for (int i = 0; i < meshes.Count(); ++i)
        groups.push_back(Faces(meshes[i]));
    return groups;
}

struct FaceLineCase
{
    const wchar_t* line;
    int result;
    int numbers[4]; // compared after a result of 1
};

TEST(KorOBJRead, FaceLineRules)
{
    const std::vector<FaceLineCase> cases = {
        {L"f 1 2 3\n", 1, {1, 2, 3, -1}},
        {L"f 1/1/1 2/2/2 3/3/3", 1, {1, 2, 3, -1}},
        {L"f 1//1 2//2 3//3", 1, {1, 2, 3, -1}},
        {L"f  7/3\t8/3/2   6 ", 1, {7, 8, 6, -1}},
        {L"f 1 2 3 4", 1, {1, 2, 3, 4}},
        {L"f 1 2 3 4 5", 1, {1, 2, 3, 4}},  // a pentagon is the quad of its first four
        {L"f 1 2 3 4 99", 1, {1, 2, 3, 4}}, // words after the fourth are not read
        {L"f +1 +2 +3", 1, {1, 2, 3, -1}},
        {L"f 1 2 0", 0, {}},
        {L"f -3 -2 -1", 0, {}},        // relative numbers are not taken
        {L"f 1 2 9", 0, {}},           // vertex count is 8
        {L"f 1 2 3 9", 0, {}},         // the whole face goes, not only its fourth corner
        {L"f 1 2 3 # comment", 0, {}}, // the comment word reads as 0
        {L"f 1 2", 0, {}},
        {L"f", 0, {}},
        {L"f x 2 3", 0, {}},
        {L"f 99999999999999999999 1 2", 0, {}}, // saturates, beyond the vertices
        {L"f -99999999999999999999 1 2", 0, {}},
    };
    for (const FaceLineCase& c : cases) {
        int n[4] = {0, 0, 0, 0};
        EXPECT_EQ(c.result, KorOBJProbe::GetVertexNumbers(c.line, 8, n[0], n[1], n[2], n[3])) << c.line;
        if (c.result == 1) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(c.numbers[i], n[i]) << c.line << " corner " << i;
        }
    }
}

TEST(KorOBJRead, GroupLineNames)
{
    CStringArray names;
    names.Add(L"old");
    KorOBJProbe::GetLineGroupNames(L"g a  b\tc a\n", names);
    ASSERT_EQ(4, names.GetSize());
    EXPECT_EQ(CString(L"a"), names[0]);
    EXPECT_EQ(CString(L"b"), names[1]);
    EXPECT_EQ(CString(L"c"), names[2]);
    EXPECT_EQ(CString(L"a"), names[3]);
    KorOBJProbe::GetLineGroupNames(L"g   \n", names);
    EXPECT_EQ(0, names.GetSize());

    CStringArray all, line;
    all.Add(L"b");
    line.Add(L"a");
    line.Add(L"b");
    line.Add(L"A");
    line.Add(L"a");
    KorOBJProbe::AddToGroupNames(line, all);
    ASSERT_EQ(3, all.GetSize());
    EXPECT_EQ(CString(L"b"), all[0]);
    EXPECT_EQ(CString(L"a"), all[1]);
    EXPECT_EQ(CString(L"A"), all[2]);
}

TEST(KorOBJRead, OneMeshTakesTheAcceptedFacesInOrder)
{
    const Read read = ReadOne("# comment\n"
                              "f 1 2 3\n" // before the vertices it names
                              "vn 0 0 1\nvt 0 0\nvp 1\nv\t50 50 50\n o x\n" +
                              Vertices(5) +
                              "v 6 36 0 1.0 0.5 0.5 0.5\n" // weight and colour ignored
                              "f 1 2 0\nf -3 -2 -1\nf 1 2 7\nf 1 2\n"
                              "f 1/1/1 2/2/2 4/4/4 3/3/3 5/5/5\n"
                              "f 4//1 5//1 6//1\n"
                              "F 1 2 3\nusemtl m\ns 1\ng grp\n");
    ASSERT_EQ(1, read.result);
    EXPECT_EQ((std::vector<std::string>{"1 2 3", "1 2 4 3", "4 5 6"}), Faces(read.mesh));
    EXPECT_EQ(6, read.mesh.VertexCount());
}

TEST(KorOBJRead, OneMeshDropsWhatNoFaceUses)
{
    // Vertex 2 is unused and the second face degenerate.
    const Read read = ReadOne(Vertices(4) + "v 1 1 0\nf 1 3 4\nf 1 5 3\n");
    ASSERT_EQ(1, read.result);
    EXPECT_EQ((std::vector<std::string>{"1 3 4"}), Faces(read.mesh));
    EXPECT_EQ(3, read.mesh.VertexCount());
}

TEST(KorOBJRead, OneMeshFailures)
{
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(7, 7, 7));
    KorOBJ::SetError(L"");
    EXPECT_EQ(0, KorOBJ::OBJToMesh(CString(L"/nonexistent/in.obj"), mesh));
    EXPECT_EQ(CString(L"Unable to read OBJ file"), KorOBJ::GetError());
    kortest::ScratchDir dir;
    KorOBJ::SetError(L"");
    EXPECT_EQ(0, KorOBJ::OBJToMesh(CString(dir.path().c_str()), mesh)); // a folder
    EXPECT_EQ(CString(L"Unable to read OBJ file"), KorOBJ::GetError());

    for (const std::string& bytes : {std::string(), Vertices(3), Vertices(3) + "f 1 2\nf 1 2 4\n",
                                     std::string("v nan 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")}) {
        KorOBJ::SetError(L"");
        kortest::WriteFile(dir / "bad.obj", bytes);
        EXPECT_EQ(0, KorOBJ::OBJToMesh(CString((dir / "bad.obj").c_str()), mesh)) << bytes;
        EXPECT_EQ(CString(L"Mesh has invalid geometry"), KorOBJ::GetError()) << bytes;
        ASSERT_EQ(1, mesh.VertexCount());
        EXPECT_EQ(7.0f, mesh.m_V[0].x);
    }
}

TEST(KorOBJRead, VertexLineNumbers)
{
    // Vertex 4 lacks its z, vertex 5 has a z that does not scan: both read
    // as 0 there and still count as vertices.
    const Read read = ReadOne("v +1 1e0 0.\nv 2 4 -0\nv  3\t9  .0e1\nv 4 16\nv 5 25 z\nf 1 2 3\nf 3 4 5\n");
    ASSERT_EQ(1, read.result);
    ASSERT_EQ(5, read.mesh.VertexCount());
    EXPECT_EQ(ON_3fPoint(1, 1, 0), read.mesh.m_V[0]);
    EXPECT_EQ(ON_3fPoint(3, 9, 0), read.mesh.m_V[2]);
    EXPECT_EQ(ON_3fPoint(4, 16, 0), read.mesh.m_V[3]);
    EXPECT_EQ(ON_3fPoint(5, 25, 0), read.mesh.m_V[4]);
}

TEST(KorOBJRead, LongLinesArriveInPieces)
{
    // 254 characters make one piece, so "f 1 2 3" after them is a face line
    // of its own; within 253 characters the line stays a comment.
    const std::string pad(252, 'x');
    const Read split = ReadOne(Vertices(3) + "# " + pad + "f 1 2 3\n");
    ASSERT_EQ(1, split.result);
    EXPECT_EQ(1, split.mesh.FaceCount());
    const Read whole = ReadOne(Vertices(3) + "# " + pad.substr(1) + "f 1 2 3\nf 1 2 3\n");
    ASSERT_EQ(1, whole.result);
    EXPECT_EQ(1, whole.mesh.FaceCount());
    // A long word is cut into pieces, never copied whole into a fixed buffer.
    const Read longWord = ReadOne(Vertices(3) + "f 1 2 3" + std::string(5000, '7') + "\nf 1 2 3\n");
    ASSERT_EQ(1, longWord.result);
    EXPECT_EQ(1, longWord.mesh.FaceCount());
}

TEST(KorOBJRead, GroupedFaces)
{
    const std::string text = Vertices(8) + "f 1 2 3\n"         // before any group line: default mesh
                                           "g a b\nf 1 2 4\n"  // in both a and b
                                           "g a a\nf 1 2 5\n"  // twice in a
                                           "g   \nf 1 2 6\n"   // no names: default mesh
                                           "g A\nf 1 2 7\n"    // A is not a
                                           "g b\r\nf 1 2 8\n"  // CR LF is not part of the name
                                           "g a\nf 5 6 7 8\n"  // a returns
                                           "g empty\nf 1 2\n"; // a group without faces is dropped
    const std::vector<std::vector<std::string>> expected = {
        {"1 2 4", "1 2 5", "1 2 5", "5 6 7 8"}, // a
        {"1 2 4", "1 2 8"},                     // b
        {"1 2 7"},                              // A
        {"1 2 3", "1 2 6"},                     // default, last
    };
    EXPECT_EQ(expected, ReadGroups(text));
}

TEST(KorOBJRead, GroupedReaderWithoutFacesGivesNoMeshes)
{
    EXPECT_TRUE(ReadGroups(Vertices(3) + "g a\n").empty());
    EXPECT_TRUE(ReadGroups("").empty());
    ON_ClassArray<ON_Mesh> meshes;
    meshes.AppendNew();
    EXPECT_EQ(0, KorOBJ::OBJToMesh(CString(L"/nonexistent/in.obj"), meshes));
    EXPECT_EQ(CString(L"Unable to read OBJ file"), KorOBJ::GetError());
    EXPECT_EQ(1, meshes.Count());
}

TEST(KorOBJRead, GroupNamesAreDecodedText)
{
    // UTF-8 and a Latin-1 byte spell the same name; a NUL ends the line.
    const char text[] = "g caf\xc3\xa9\nf 1 2 3\ng caf\xe9\nf 1 2 4\ng x\0y\nf 2 3 4\n";
    const std::vector<std::vector<std::string>> groups =
        ReadGroups(Vertices(4) + std::string(text, sizeof text - 1));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"1 2 3", "1 2 4"}, {"2 3 4"}}), groups);
}

} // namespace
