// Reading STL files: detection by content, the ASCII rules for solids and
// facets, the binary layout, and content that is cut short or malformed.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "KorSTL.h"
#include "StlFixtures.h"
#include "TestSupport.h"

using stlfixture::AsciiFacet;

namespace {

const std::string kFacetA = AsciiFacet("0 0 0", "1 0 0", "0 1 0");
const std::string kFacetB = AsciiFacet("0 0 1", "1 0 1", "0 1 1");

// Reaches the reader's protected entry points.
struct KorSTLProbe : KorSTL
{
    using KorSTL::ReadASCIISTLFile;
    using KorSTL::ReadBinarySTLFile;
};

std::vector<int> ReadFaceCounts(const std::string& bytes)
{
    kortest::ScratchDir dir;
    const auto path = dir / "in.stl";
    kortest::WriteFile(path, bytes);
    ON_ClassArray<ON_Mesh> meshes;
    EXPECT_EQ(1, KorSTL::STLToMesh(CString(path.c_str()), meshes));
    std::vector<int> counts;
    for (int i = 0; i < meshes.Count(); ++i)
        counts.push_back(meshes[i].FaceCount());
    return counts;
}

// The same through the protected ASCII step on an open file whose position
// is past its start: the step rewinds it first.
std::vector<int> StreamFaceCounts(const std::string& bytes)
{
    kortest::ScratchDir dir;
    const auto path = dir / "in.stl";
    kortest::WriteFile(path, bytes);
    FILE* file = fopen(path.c_str(), "r");
    EXPECT_NE(nullptr, file);
    if (!file)
        return {};
    fgetc(file);
    ON_ClassArray<ON_Mesh> meshes;
    KorSTLProbe::ReadASCIISTLFile(file, meshes);
    fclose(file);
    std::vector<int> counts;
    for (int i = 0; i < meshes.Count(); ++i)
        counts.push_back(meshes[i].FaceCount());
    return counts;
}

struct AsciiCase
{
    const char* name;
    std::string text;
    std::vector<int> faceCounts; // faces of each mesh read
};

TEST(KorSTLRead, AsciiSolidsAndFacets)
{
    const std::string longVertex = "      vertex 0 0 0" + std::string(90, ' ') + "\n";
    const std::string longFacet = "  facet normal 0 0 1\n    outer loop\n" + longVertex +
                                  "      vertex 1 0 0\n      vertex 0 1 0\n"
                                  "    endloop\n  endfacet\n";
    const std::vector<AsciiCase> cases = {
        {"one facet", "solid a\n" + kFacetA + "endsolid a\n", {1}},
        {"keywords in any case",
         "SOLID a\n  FACET NORMAL 0 0 1\n OUTER LOOP\n VERTEX 0 0 0\n Vertex 1 0 0\n vertex 0 1 0\n"
         " ENDLOOP\n ENDFACET\nEndSolid a\n",
         {1}},
        {"two solids",
         "solid a\n" + kFacetA + "endsolid a\nsolid b\n" + kFacetA + kFacetB + "endsolid b\n",
         {1, 2}},
        {"\"end\" closes a solid", "solid\n" + kFacetA + "end\n", {1}},
        {"no closing line", "solid a\n" + kFacetA + kFacetB, {}},
        {"facets after endsolid join the same solid",
         "solid a\n" + kFacetA + "endsolid a\n" + kFacetB + "endsolid a\n",
         {1, 2}},
        {"facets after the last endsolid are dropped", "solid a\n" + kFacetA + "endsolid\n" + kFacetB, {1}},
        {"a second endsolid appends the solid again", "solid a\n" + kFacetA + "endsolid\nendsolid\n", {1, 1}},
        {"a solid without facets", "solid empty\nendsolid empty\n", {}},
        {"CR LF line ends",
         "solid a\r\n" +
             std::string("  facet normal 0 0 1\r\n outer loop\r\n vertex 0 0 0\r\n"
                         " vertex 1 0 0\r\n vertex 0 1 0\r\n endloop\r\n endfacet\r\n") +
             "endsolid a\r\n",
         {1}},
        {"tabs and blanks",
         "\t solid \t a\n\tfacet\tnormal 0 0 1\n\t\touter loop\n\tvertex\t0\t0\t0\n"
         "  vertex 1   0 0  \n vertex 0 1 0\t\n endloop\n endfacet\n  endsolid\n",
         {1}},
        {"signs, exponents and leading dots",
         "solid\n" + AsciiFacet("-1e2 +.5 0", "1.5E+1 0 -0", "0 1. 2e-3") + "endsolid\n",
         {1}},
        // A line longer than 79 characters reads as two, which shifts the
        // fixed reading of its facet: that facet is left out, not invented.
        {"a long line inside a facet", "solid\n" + longFacet + kFacetB + "endsolid\n", {1}},
        {"a vertex without numbers",
         "solid\n" + AsciiFacet("0 zero 0", "1 0 0", "0 1 0") + kFacetB + "endsolid\n",
         {1}},
        {"a vertex with two numbers",
         "solid\n" + AsciiFacet("0 0", "1 0 0", "0 1 0") + kFacetB + "endsolid\n",
         {1}},
        {"numbers out of float range",
         "solid\n" + AsciiFacet("1e39 0 0", "1 0 0", "0 1 0") + kFacetB + "endsolid\n",
         {1}},
        {"a NUL ends the text of a line",
         "solid\n" + AsciiFacet(std::string("0 0\0 5", 6), "1 0 0", "0 1 0") + kFacetB + "endsolid\n",
         {1}},
        {"inf and nan are not numbers",
         "solid\n" + AsciiFacet("inf 0 0", "nan 0 0", "0 1 0") + kFacetB + "endsolid\n",
         {1}},
        {"the file ends inside a facet",
         "solid\n" + kFacetA + "endsolid\nsolid\n  facet normal 0 0 1\n    outer loop\n      vertex 1 2 3\n",
         {1}},
        {"a word longer than facet is no facet",
         "solid\n facets normal 0 0 1\n" + kFacetA + "endsolid\n",
         {1}},
    };
    for (const AsciiCase& c : cases) {
        EXPECT_EQ(c.faceCounts, ReadFaceCounts(c.text)) << c.name;
        EXPECT_EQ(c.faceCounts, StreamFaceCounts(c.text)) << c.name;
    }
}

// Files larger than the reader's buffer: lines and words that straddle two
// reads are seen whole.
TEST(KorSTLRead, LargeFilesCrossTheReadBuffer)
{
    std::string ascii = "solid big\r\n";
    for (int i = 0; i < 3000; ++i) {
        const std::string pad(size_t(i % 37), ' ');
        ascii += pad + "facet normal 0 0 1\r\n outer loop\r\n" + pad + "vertex " + std::to_string(i) +
                 " 0 0\r\n vertex " + std::to_string(i) + ".5 1 0\r\n vertex 0 " + std::to_string(i) +
                 " 1\r\n endloop\r\n" + pad + "endfacet\r\n";
    }
    ascii += "endsolid big\r\n";
    EXPECT_EQ(std::vector<int>{3000}, ReadFaceCounts(ascii));

    // The word facet split between the first and the second read of the
    // type detection still makes the file ASCII.
    std::vector<float> corners;
    for (int i = 0; i < 1400; ++i)
        corners.insert(corners.end(), {0, 0, 0, 1, 0, 0, 0, 1, 0});
    std::string binary = stlfixture::Binary("", 1400, corners);
    ASSERT_GT(binary.size(), 65540u);
    EXPECT_EQ(std::vector<int>{1400}, ReadFaceCounts(binary));
    binary.replace(65532, 6, "\nfacet");
    EXPECT_EQ(std::vector<int>{}, ReadFaceCounts(binary));
}

// Every closing line appends the solid again, with the facets that came
// after the last one: a few kilobytes could ask for millions of faces. The
// reader refuses such a file instead of running out of memory.
TEST(KorSTLRead, RepeatedSolidsAreBounded)
{
    std::string text = "solid a\n";
    for (int i = 0; i < 400; ++i)
        text += AsciiFacet(std::to_string(i) + " 0 0", "0 1 0", "0 0 1") + "end\n";
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "r.stl", text);
    ON_ClassArray<ON_Mesh> meshes;
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(1, 2, 3));
    KorSTL::SetError(L"");
    EXPECT_EQ(0, KorSTL::STLToMesh(CString((dir / "r.stl").c_str()), meshes));
    EXPECT_EQ(0, meshes.Count());
    EXPECT_EQ(0, KorSTL::STLToMesh(CString((dir / "r.stl").c_str()), mesh));
    EXPECT_EQ(1, mesh.m_V.Count());
    EXPECT_EQ(CString(L"Unable to read STL file"), KorSTL::GetError());

    // A few repeats, as real files have them, are read as they always were.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), ReadFaceCounts("solid a\n" + kFacetA + "endsolid\n" + kFacetB +
                                                          "endsolid\n" + kFacetA + "end\n"));
}

TEST(KorSTLRead, AsciiCoordinatesAreFloats)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "a.stl",
                       "solid\n" + AsciiFacet("0.1 -2.5e1 3", "1 0 0", "0 1 0") + "endsolid\n");
    ON_Mesh mesh;
    ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "a.stl").c_str()), mesh));
    ASSERT_EQ(1, mesh.FaceCount());
    const ON_3fPoint& p = mesh.m_V[mesh.m_F[0].vi[0]];
    EXPECT_EQ(0.1f, p.x);
    EXPECT_EQ(-25.0f, p.y);
    EXPECT_EQ(3.0f, p.z);
}

// Every coordinate is the float nearest to its decimal text, as strtof
// gives it: the usual forms of STL writers, and texts of 15 digits or fewer
// that lie within a hair of halfway between two floats, where a quick
// computation is most easily off by one.
TEST(KorSTLRead, AsciiCoordinatesRoundAsStrtof)
{
    std::vector<std::string> texts;
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    char buf[64];
    for (int i = 0; i < 6000; ++i) {
        const float f = std::ldexp(float(next() >> 8) / float(1 << 24), int(next() % 40) - 20) *
                        (next() % 2 ? 1.0f : -1.0f);
        const double halfway = (double(f) + double(std::nextafter(f, 2 * f))) / 2;
        for (const char* format : {"%.7e", "%.6f", "%.9g", "%.15g", "%.14g"}) {
            std::snprintf(buf, sizeof buf, format, std::strcmp(format, "%.15g") && std::strcmp(format, "%.14g")
                                                       ? double(f)
                                                       : halfway);
            texts.push_back(buf);
        }
    }
    std::string text = "solid\n";
    for (size_t i = 0; i + 9 <= texts.size(); i += 9)
        text += AsciiFacet(texts[i] + " " + texts[i + 1] + " " + texts[i + 2],
                           texts[i + 3] + " " + texts[i + 4] + " " + texts[i + 5],
                           texts[i + 6] + " " + texts[i + 7] + " " + texts[i + 8]);
    text += "endsolid\n";
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "a.stl", text);
    ON_Mesh mesh;
    ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "a.stl").c_str()), mesh));
    ASSERT_EQ(int(texts.size() / 9), mesh.FaceCount());
    int wrong = 0;
    for (int f = 0; f < mesh.FaceCount(); ++f) {
        for (int k = 0; k < 3; ++k) {
            const ON_3fPoint& p = mesh.m_V[mesh.m_F[f].vi[k]];
            const float xyz[3] = {p.x, p.y, p.z};
            for (int c = 0; c < 3; ++c) {
                const std::string& expected = texts[size_t(9 * f + 3 * k + c)];
                if (xyz[c] != std::strtof(expected.c_str(), nullptr) && ++wrong <= 5)
                    ADD_FAILURE() << expected << " read as " << xyz[c];
            }
        }
    }
    EXPECT_EQ(0, wrong);
}

TEST(KorSTLRead, DetectionByContent)
{
    const std::vector<float> one = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<int> faceCounts;
    };
    const std::vector<Case> cases = {
        {"binary whose header begins with solid", stlfixture::Binary("solid part", 1, one), {1}},
        {"binary with a zero header", stlfixture::Binary("", 1, one), {1}},
        // The whole file is scanned: a piece starting with the word facet
        // anywhere makes it ASCII, including a piece that starts where a
        // 49-character piece of a longer line ends.
        {"binary holding the word facet", stlfixture::Binary(std::string(49, 'x') + "facet 1", 1, one), {}},
        {"facet as part of a longer word", stlfixture::Binary(std::string(48, 'x') + "facet 1", 1, one), {1}},
        {"facet behind a NUL", stlfixture::Binary(std::string("\0facet", 6), 1, one), {1}},
        {"empty file", "", {}},
        {"count of zero", stlfixture::Binary("", 0, {}), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.faceCounts, ReadFaceCounts(c.bytes)) << c.name;

    // The scan tries many positions at once: the word is found at every
    // alignment, in any case, up to the file's last byte, and a near miss
    // there is not taken for it.
    for (size_t pad = 0; pad < 40; ++pad) {
        const std::string binary = stlfixture::Binary("", 1, one) + std::string(pad, '\x01');
        for (const char* word : {"\nfacet", "\nFaCeT"})
            EXPECT_EQ(std::vector<int>{}, ReadFaceCounts(binary + word)) << word + 1 << " after " << pad;
        for (const char* nearMiss : {"\nfacex", "\nface", "\nfAcE\nt"})
            EXPECT_EQ(std::vector<int>{1}, ReadFaceCounts(binary + nearMiss)) << nearMiss + 1 << " after " << pad;
    }
}

TEST(KorSTLRead, BinaryFacetsHaveTheirOwnVertices)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(
        dir / "b.stl",
        stlfixture::Binary("", 2, {0, 0, 0, 1, 0, 0, 0, 1, 0, /**/ 1, 0, 0, 0, 1, 0, 1, 1, 0.5f}));
    ON_Mesh mesh;
    ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "b.stl").c_str()), mesh));
    ASSERT_EQ(2, mesh.FaceCount());
    ASSERT_EQ(6, mesh.m_V.Count());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(3 * i, mesh.m_F[i].vi[0]);
        EXPECT_EQ(3 * i + 1, mesh.m_F[i].vi[1]);
        EXPECT_EQ(3 * i + 2, mesh.m_F[i].vi[2]);
        EXPECT_EQ(3 * i + 2, mesh.m_F[i].vi[3]);
    }
    EXPECT_EQ(0.5f, mesh.m_V[5].z);
    EXPECT_EQ(1.0f, mesh.m_V[3].x);
}

// Large files are decoded and scanned in parts, each part on its own thread:
// every facet lands in its place, an invalid coordinate in any part leaves
// the mesh out as a second pass over the vertices would, and the word facet
// across the border of two parts is still found.
TEST(KorSTLRead, LargeBinaryFilesReadInParts)
{
    constexpr int kFacets = 300000;
    std::vector<float> corners;
    corners.reserve(size_t(kFacets) * 9);
    for (int i = 0; i < kFacets; ++i)
        for (int k = 0; k < 9; ++k)
            corners.push_back(float(i) + 0.125f * float(k));
    const std::string whole = stlfixture::Binary("", kFacets, corners);
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "big.stl", whole);
    ON_Mesh mesh;
    ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "big.stl").c_str()), mesh));
    ASSERT_EQ(kFacets, mesh.FaceCount());
    ASSERT_EQ(3 * kFacets, mesh.m_V.Count());
    int misplaced = 0;
    for (int i = 0; i < kFacets; ++i) {
        const ON_MeshFace& f = mesh.m_F[i];
        misplaced += f.vi[0] != 3 * i || f.vi[1] != 3 * i + 1 || f.vi[2] != 3 * i + 2 || f.vi[3] != 3 * i + 2;
        for (int k = 0; k < 9; ++k)
            misplaced += (&mesh.m_V[3 * i].x)[k] != corners[size_t(i) * 9 + size_t(k)];
    }
    EXPECT_EQ(0, misplaced);

    const float invalid[] = {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
                             ON_UNSET_FLOAT};
    for (const float value : invalid) {
        for (const int facet : {0, kFacets / 2, kFacets - 1}) {
            std::vector<float> bad = corners;
            bad[size_t(facet) * 9 + 4] = value;
            EXPECT_EQ(std::vector<int>{}, ReadFaceCounts(stlfixture::Binary("", kFacets, bad)))
                << value << " in facet " << facet;
        }
    }

    // Around the border of two parts for each count of threads the scan may
    // use (the text needs no more than a line of its own).
    const std::string filler(9u << 20, '\x01');
    for (size_t threads = 2; threads <= 8; ++threads) {
        const size_t border = (filler.size() + threads - 1) / threads;
        for (const size_t offset : {border - 3, border - 1}) {
            std::string bytes = filler;
            bytes.replace(offset - 1, 7, "\nfacet\n");
            EXPECT_EQ(std::vector<int>{}, ReadFaceCounts(bytes)) << threads << " parts, at " << offset;
        }
    }
}

// A count that the file cannot hold reads the whole facets there are and
// reserves no room for the rest.
TEST(KorSTLRead, BinaryCountLargerThanTheFile)
{
    const std::vector<float> two = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1};
    struct Case
    {
        const char* name;
        std::string bytes;
        int faces;
    };
    std::string halfFacet = stlfixture::Binary("", 3, two) + std::string(25, '\x7f');
    std::string tiny = stlfixture::Binary("", 0x7fffffff, {}) + std::string(16, '\x01');
    const std::vector<Case> cases = {
        {"third facet cut in half", halfFacet, 2},
        {"2^31 - 1 facets in 100 bytes", tiny, 0},
        {"2^31 facets reads as negative", stlfixture::Binary("", 0x80000000u, two), 0},
        {"header cut short", std::string(40, 'x'), 0},
        {"count cut short", std::string(82, 'x'), 0},
    };
    kortest::ScratchDir dir;
    for (const Case& c : cases) {
        kortest::WriteFile(dir / "c.stl", c.bytes);
        FILE* file = fopen((dir / "c.stl").c_str(), "rb");
        ASSERT_NE(nullptr, file);
        ON_Mesh mesh;
        KorSTLProbe::ReadBinarySTLFile(file, mesh);
        fclose(file);
        EXPECT_EQ(c.faces, mesh.FaceCount()) << c.name;
        EXPECT_EQ(3 * c.faces, mesh.m_V.Count()) << c.name;
        EXPECT_LE(mesh.m_V.Capacity(), 3 * c.faces) << c.name;
    }
}

TEST(KorSTLRead, SingleMeshFormJoinsSolids)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "two.stl",
                       "solid a\n" + kFacetA + "endsolid\nsolid b\n" + kFacetB + "endsolid\n");
    kortest::WriteFile(dir / "none.stl", "solid a\n" + kFacetA);
    ON_Mesh mesh;
    ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "two.stl").c_str()), mesh));
    EXPECT_EQ(2, mesh.FaceCount());
    EXPECT_EQ(1.0f, mesh.m_V[mesh.m_F[1].vi[0]].z);

    ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "none.stl").c_str()), mesh));
    EXPECT_EQ(0, mesh.FaceCount());
    EXPECT_EQ(0, mesh.m_V.Count());
}

TEST(KorSTLRead, UnreadableFileLeavesTheOutputAlone)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "one.stl", "solid a\n" + kFacetA + "endsolid\n");
    ON_ClassArray<ON_Mesh> meshes;
    ON_Mesh mesh;
    ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "one.stl").c_str()), meshes));
    ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "one.stl").c_str()), mesh));

    KorSTL::SetError(L"");
    ASSERT_EQ(0, mkfifo((dir / "fifo.stl").c_str(), 0600));
    for (const auto& missing : {dir / "missing.stl", dir.path(), dir / "fifo.stl"}) {
        EXPECT_EQ(0, KorSTL::STLToMesh(CString(missing.c_str()), meshes));
        EXPECT_EQ(0, KorSTL::STLToMesh(CString(missing.c_str()), mesh));
        EXPECT_EQ(CString(L"Unable to read STL file"), KorSTL::GetError());
        EXPECT_EQ(1, meshes.Count());
        EXPECT_EQ(1, mesh.FaceCount());
    }
    // A success does not clear the text.
    ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "one.stl").c_str()), mesh));
    EXPECT_EQ(CString(L"Unable to read STL file"), KorSTL::GetError());
}

// A file that another program cuts short while it is read gives the read
// error, not a signal.
TEST(KorSTLRead, FileCutWhileReadIsAnError)
{
    kortest::ScratchDir dir;
    std::string text = "solid big\n";
    while (text.size() < (48u << 20))
        text += kFacetA;
    kortest::WriteFile(dir / "big.stl", text + "endsolid big\n");
    KorSTL::SetError(L"");
    ON_ClassArray<ON_Mesh> meshes;
    kortest::CutWhenMapped cutter(dir / "big.stl");
    EXPECT_EQ(0, KorSTL::STLToMesh(CString((dir / "big.stl").c_str()), meshes));
    ASSERT_TRUE(cutter.Cut());
    EXPECT_EQ(CString(L"Unable to read STL file"), KorSTL::GetError());
    EXPECT_EQ(0, meshes.Count());
}

} // namespace

// Large ASCII files are read in parts on several threads, each part starting
// at a line end that may lie inside a facet. A file of many copies of one
// solid, shifted by blank lines so that the parts start at many places in
// it, gives each copy's meshes exactly as the copy read on its own does.
TEST(KorSTLRead, AsciiFilesReadInPartsGiveTheMeshesOfOneRead)
{
    const std::string longWord(90, 'x');
    const std::string unit =
        "solid unit\n" + AsciiFacet("0 0 0", "1 0 0", "0 1 0") + AsciiFacet("0 0 0", "0 1 0", "-0 0 1") +
        // A facet that uses one corner twice keeps three vertices.
        AsciiFacet("2 2 2", "2 2 2", "3 2 2") +
        // Facet words inside a facet, where a part could start.
        "facet normal 0 0 1\nfacet\n vertex 5 5 5\nfacet 5 6 5\nsolid 6 6 6\nendloop\nendfacet\n" +
        "facet\n end\n vertex 1 1 1\n vertex 1 2 1\n vertex 1 1 2\nendsolid\nendfacet\n" +
        // A long line comes out as pieces; a later piece may begin a facet.
        longWord + "facet\r\n outer loop\r\n vertex 7 0 0\r\n vertex 7 1 0\r\n vertex 7 0 1\r\n endloop\r\n" +
        "endfacet\r\n\n\n" + AsciiFacet("1e3 2.5e-2 3", "1 0 0", "bad") + "endsolid unit\n" +
        // Facets after the closing line join the solid, which is appended again.
        AsciiFacet("9 9 9", "1 0 0", "0 1 0") + "endsolid unit\n";
    kortest::ScratchDir dir;
    const auto read = [&](const std::string& text, ON_ClassArray<ON_Mesh>& meshes) {
        kortest::WriteFile(dir / "in.stl", text);
        ASSERT_EQ(1, KorSTL::STLToMesh(CString((dir / "in.stl").c_str()), meshes));
    };
    ON_ClassArray<ON_Mesh> expected;
    read(unit, expected);
    ASSERT_EQ(2, expected.Count());
    ASSERT_EQ(5, expected[0].FaceCount());
    ASSERT_EQ(6, expected[1].FaceCount());

    const int copies = int((5u << 20) / unit.size()) + 1;
    for (const size_t shift : {0, 1, 17, 233, 511, 1999}) {
        SCOPED_TRACE(shift);
        std::string text = std::string(shift, ' ') + "\n";
        for (int i = 0; i < copies; ++i)
            text += unit;
        ON_ClassArray<ON_Mesh> meshes;
        read(text, meshes);
        ASSERT_EQ(2 * copies, meshes.Count());
        for (int i = 0; i < meshes.Count(); ++i) {
            const ON_Mesh& want = expected[i % 2];
            const ON_Mesh& got = meshes[i];
            ASSERT_EQ(want.VertexCount(), got.VertexCount()) << i;
            ASSERT_EQ(want.FaceCount(), got.FaceCount()) << i;
            for (int v = 0; v < want.VertexCount(); ++v)
                ASSERT_TRUE(want.m_V[v] == got.m_V[v]) << i << " " << v;
            for (int f = 0; f < want.FaceCount(); ++f)
                ASSERT_EQ(0, std::memcmp(want.m_F[f].vi, got.m_F[f].vi, sizeof want.m_F[f].vi))
                    << i << " " << f;
        }
    }
}
