// The VTK writer's layout, refusals and failures, checked on the bytes it
// writes and on what it leaves in the target folder.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

#include "KorGridlet.h"
#include "MeshFixtures.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using gridlettest::MakeMesh;
using namespace std::string_literals;

CString Wide(const fs::path& path)
{
    return CString(path.wstring());
}

// Sorted so comparisons do not depend on directory order. The tests use it to show that no
// temporary or partial file is left beside the target.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ON_ClassArray<ON_Mesh> TriangleAndQuad()
{
    ON_ClassArray<ON_Mesh> meshes;
    // The values probe number formatting. The golden expects 1e-7f as 1e-07 and 16777216 written
    // in full, and the colour's bytes as fractions of 255 with six decimals, e.g. 128 / 255 as
    // 0.501961.
    meshes.Append(
        MakeMesh({{0.1f, -2.5f, 1e-7f}, {16777216.0f, 1, 0}, {0, 1, 3.25f}}, {{0, 1, 2, 2}}, {0x00FF8001}));
    // This mesh has no colour, so its cell is written white. Its indices 3 2 1 0 are shifted by
    // the first mesh's three vertices to 6 5 4 3.
    meshes.Append(MakeMesh({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, {{3, 2, 1, 0}}));
    return meshes;
}

ON_ClassArray<ON_Mesh> OneTriangle()
{
    ON_ClassArray<ON_Mesh> meshes;
    meshes.Append(MakeMesh({{1, 0, 0}, {0, 2, 0}, {0, 0, -1}}, {{0, 1, 2, 2}}, {0x00030201}));
    return meshes;
}

struct Golden
{
    const char* name;
    ON_ClassArray<ON_Mesh> (*meshes)();
    int fileType;
    // The whole expected file, byte for byte.
    std::string bytes;
};

const std::string kHeader = "# vtk DataFile Version 3.0\nMeshes written by Gridlet\n";

// In the ASCII golden, POLYGONS 2 9 counts two cells and nine integers: each cell contributes its
// corner count plus its indices, 4 + 5. The empty binary golden differs from the ASCII one by a
// newline after each empty section.
const Golden kGoldens[] = {
    {"EmptyAscii", [] { return ON_ClassArray<ON_Mesh>(); }, 0,
     kHeader + "ASCII\nDATASET POLYDATA\nPOINTS 0 float\nPOLYGONS 0 0\n"},
    {"EmptyBinary", [] { return ON_ClassArray<ON_Mesh>(); }, 1,
     kHeader + "BINARY\nDATASET POLYDATA\nPOINTS 0 float\n\nPOLYGONS 0 0\n\n"},
    {"TriangleAndQuadAscii", TriangleAndQuad, 0,
     kHeader + "ASCII\nDATASET POLYDATA\nPOINTS 7 float\n"
               "0.1 -2.5 1e-07\n16777216 1 0\n0 1 3.25\n1 0 0\n1 1 0\n0 1 0\n0 0 0\n"
               "POLYGONS 2 9\n3 0 1 2\n4 6 5 4 3\n"
               "CELL_DATA 2\nCOLOR_SCALARS Colors 3\n"
               "0.003922 0.501961 1.000000\n1.000000 1.000000 1.000000\n"
               "FIELD FieldData 1\nMeshIndex 1 2 int\n0\n1\n"},
    {"OneTriangleBinary", OneTriangle, 1,
     kHeader + "BINARY\nDATASET POLYDATA\nPOINTS 3 float\n" +
         "\x3F\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
         "\x00\x00\x00\x00\x40\x00\x00\x00\x00\x00\x00\x00"
         "\x00\x00\x00\x00\x00\x00\x00\x00\xBF\x80\x00\x00\n"s +
         "POLYGONS 1 4\n" + "\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x02\n"s +
         "CELL_DATA 1\nCOLOR_SCALARS Colors 3\n\x01\x02\x03\n"
         "FIELD FieldData 1\nMeshIndex 1 1 int\n" +
         "\x00\x00\x00\x00\n"s},
};

class GridletLayout : public testing::TestWithParam<Golden>
{
};

TEST_P(GridletLayout, WritesExactBytes)
{
    const Golden& g = GetParam();
    kortest::ScratchDir dir;
    // A return of 1 means the file was written. On failure the error text is streamed into the
    // assertion message.
    ASSERT_EQ(KorGridlet::MeshToVTK(g.meshes(), Wide(dir / "out.vtk"), g.fileType, 0), 1)
        << KorGridlet::GetError().GetString();
    EXPECT_EQ(kortest::ReadFile(dir / "out.vtk"), g.bytes);
    // Only the target remains, so nothing temporary is left behind.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"out.vtk"});
}

INSTANTIATE_TEST_SUITE_P(Goldens, GridletLayout, testing::ValuesIn(kGoldens),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refusal
{
    const char* name;
    ON_ClassArray<ON_Mesh> (*meshes)();
    int fileType;
    // The exact message GetError must return after the call returns 0.
    const wchar_t* error;
};

// The extra face goes on a second mesh after OneTriangle, so every message built from it names
// mesh 1.
ON_ClassArray<ON_Mesh> WithFace(std::array<int, 4> face)
{
    ON_ClassArray<ON_Mesh> meshes = OneTriangle();
    meshes.Append(MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2, 2}, face}));
    return meshes;
}

// x replaces the y coordinate of the second vertex of mesh 1.
ON_ClassArray<ON_Mesh> WithVertex(float x)
{
    ON_ClassArray<ON_Mesh> meshes = OneTriangle();
    meshes.Append(MakeMesh({{0, 0, 0}, {1, x, 0}, {0, 1, 0}}, {{0, 1, 2, 2}}));
    return meshes;
}

// Thousands of meshes, checked on several threads, with faults of both
// kinds in several places: the first is named.
ON_ClassArray<ON_Mesh> ManyWithFaults()
{
    ON_ClassArray<ON_Mesh> meshes;
    for (int m = 0; m < 6000; ++m) {
        // Mesh 4999 gets a NaN coordinate, and meshes 3000 and 5500 get index 5 in a face over
        // three vertices. The refusal below expects mesh 3000, the lowest-numbered fault, even
        // though a fault of the other kind follows at 4999.
        const float y = m == 4999 ? std::nanf("") : float(m);
        meshes.Append(
            MakeMesh({{0, y, 0}, {1, y, 0}, {0, y + 1, 0}}, {{0, 1, 2, m == 3000 || m == 5500 ? 5 : 2}}));
    }
    return meshes;
}

const Refusal kRefusals[] = {
    {"FirstOfManyFaults", ManyWithFaults, 1,
     L"Mesh 3000 has invalid geometry: a face refers to a vertex it does not have"},
    {"UncheckedType", OneTriangle, -1, L"Invalid VTK file type -1: 0 is ASCII, 1 is binary"},
    {"TypeTwo", OneTriangle, 2, L"Invalid VTK file type 2: 0 is ASCII, 1 is binary"},
    {"IndexPastEnd",
     [] {
         return WithFace({0, 1, 3, 3});
     },
     0, L"Mesh 1 has invalid geometry: a face refers to a vertex it does not have"},
    {"NegativeIndex",
     [] {
         return WithFace({0, -1, 2, 1});
     },
     1, L"Mesh 1 has invalid geometry: a face refers to a vertex it does not have"},
    {"FourthCornerPastEnd",
     [] {
         // The first three corners are valid. Only the fourth, which makes the face a quad, is out
         // of range.
         return WithFace({0, 1, 2, 7});
     },
     1, L"Mesh 1 has invalid geometry: a face refers to a vertex it does not have"},
    {"NaNVertex", [] { return WithVertex(std::nanf("")); }, 0,
     L"Mesh 1 has invalid geometry: a vertex coordinate is not a finite number"},
    {"InfiniteVertex", [] { return WithVertex(-HUGE_VALF); }, 1,
     L"Mesh 1 has invalid geometry: a vertex coordinate is not a finite number"},
};

class GridletRefusal : public testing::TestWithParam<Refusal>
{
};

// A refused call writes nothing and leaves a file already at the path as it was.
TEST_P(GridletRefusal, WritesNothing)
{
    const Refusal& r = GetParam();
    kortest::ScratchDir dir;
    // The file is prefilled so that a truncating or partial write would show in the read-back
    // below.
    kortest::WriteFile(dir / "out.vtk", "older file");
    EXPECT_EQ(KorGridlet::MeshToVTK(r.meshes(), Wide(dir / "out.vtk"), r.fileType, 0), 0);
    EXPECT_STREQ(KorGridlet::GetError().GetString(), r.error);
    EXPECT_EQ(kortest::ReadFile(dir / "out.vtk"), "older file");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"out.vtk"});
}

INSTANTIATE_TEST_SUITE_P(Refusals, GridletRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The path cannot be written: the text names it and the system's reason.
TEST(GridletWriteFailure, NamesThePathAndLeavesNothing)
{
    kortest::ScratchDir dir;
    fs::create_directory(dir / "folder");
    // Each path that cannot be written is paired with the system's text for its error, which must
    // end the message.
    const struct
    {
        fs::path path;
        const wchar_t* reason;
    } cases[] = {
        {dir / "missing" / "out.vtk", L"No such file or directory"},
        {dir / "folder", L"Is a directory"},
        {"", L"No such file or directory"},
    };
    for (const auto& c : cases) {
        // Both encodings must fail with the same message.
        for (int fileType : {0, 1}) {
            EXPECT_EQ(KorGridlet::MeshToVTK(OneTriangle(), Wide(c.path), fileType, 0), 0);
            const std::wstring expected =
                L"Unable to write to VTK file \"" + c.path.wstring() + L"\": " + c.reason;
            EXPECT_EQ(std::wstring(KorGridlet::GetError().GetString()), expected);
        }
    }
    // A name with a NUL in it is refused, not cut short to another file.
    const std::wstring withNul = (dir / "out.vtk").wstring() + L'\0' + L"x";
    // The CString is built with an explicit length, so it keeps the NUL and the trailing x, and
    // the whole name reaches the writer.
    EXPECT_EQ(KorGridlet::MeshToVTK(OneTriangle(), CString(withNul.c_str(), int(withNul.size())), 1, 0), 0);
    EXPECT_TRUE(KorGridlet::GetError().Find(L"Invalid argument") >= 0);
    // After all the failures, the scratch folder holds only the subfolder, and the subfolder is
    // still empty.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// A write that fails part way (here: the file size limit, as on a full disk)
// leaves the older file in place and no partial file beside it.
TEST(GridletWriteFailure, FullDiskKeepsTheOlderFile)
{
    kortest::ScratchDir dir;
    kortest::WriteFile(dir / "out.vtk", "older file");
    ON_ClassArray<ON_Mesh> meshes;
    // Gives 301 × 301 vertices and 180000 triangles, far beyond the 100000-byte limit set below in
    // either encoding.
    meshes.Append(gridlettest::GridMesh(300, 0));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100000;
    // With SIGXFSZ ignored, a write past the size limit fails with an error, reported as File too
    // large, instead of ending the process.
    auto* savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int ascii = KorGridlet::MeshToVTK(meshes, Wide(dir / "out.vtk"), 0, 0);
    // Copied because the binary call below sets the error again.
    const CString asciiError = KorGridlet::GetError();
    const int binary = KorGridlet::MeshToVTK(meshes, Wide(dir / "out.vtk"), 1, 0);
    // The limit and signal handler are restored before the checks, so later writes by the test run
    // are not limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_EQ(ascii, 0);
    EXPECT_EQ(binary, 0);
    const std::wstring expected =
        L"Unable to write to VTK file \"" + (dir / "out.vtk").wstring() + L"\": File too large";
    EXPECT_EQ(std::wstring(asciiError.GetString()), expected);
    EXPECT_EQ(std::wstring(KorGridlet::GetError().GetString()), expected);
    EXPECT_EQ(kortest::ReadFile(dir / "out.vtk"), "older file");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"out.vtk"});
}

// A successful write replaces an older file whole, with the usual permissions,
// also under a name that is not ASCII.
TEST(GridletWrite, ReplacesAnOlderFile)
{
    kortest::ScratchDir dir;
    const fs::path path = dir / fs::path(u8"Ma\u00dfe \u00fcber.vtk");
    // A 100000-byte older file, so a result under 1000 bytes shows the old contents were replaced
    // rather than partly overwritten with a tail left.
    kortest::WriteFile(path, std::string(100000, 'x'));
    // Fixes the mask at 022 so the expected 0644 mode does not depend on the mask the tests run
    // under.
    const mode_t savedMask = umask(022);
    // The path is joined in wide characters, so the non-ASCII name passes through CString to the
    // writer.
    const int result =
        KorGridlet::MeshToVTK(OneTriangle(), Wide(dir.path()) + L"/Ma\u00dfe \u00fcber.vtk", 0, 0);
    umask(savedMask);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(kortest::ReadFile(path).rfind(kHeader + "ASCII\n", 0), 0u);
    EXPECT_EQ(fs::file_size(path), kortest::ReadFile(path).size());
    EXPECT_LT(fs::file_size(path), 1000u);
    struct stat info
    {
    };
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    // One entry, the target itself, with no temporary file beside it.
    EXPECT_EQ(FolderEntries(dir.path()).size(), 1u);
}

} // namespace
