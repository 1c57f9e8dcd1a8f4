// Vertex sharing while adding a million triangles one by one, and splitting a
// million-triangle soup into its shells, each timed against VTK's filters for
// the same job (through python3-vtk9) on the same triangles; prints the ratios.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchClock.h"
#include "KorMesh.h"

namespace {

namespace fs = std::filesystem;

// 1000 separate patches of 25 x 20 squares: 1,000,000 triangles, 1000 shells.
constexpr int kPatches = 1000;
// Each patch is 25 x 20 squares of two triangles; 1000 patches give 1,000,000 triangles.
constexpr int kColumns = 25;
constexpr int kRows = 20;
// The same run count goes to MedianSeconds and to the peer's command line.
constexpr int kRuns = 3;

ON_3dPoint PatchPoint(int patch, int i, int j)
{
    // Patches sit on a grid 40 wide with a spacing of 30, while each spans only 25 x 20 units, so
    // neighbours never touch. Example: patch 41 starts at (30, 30).
    const double x = (patch % 40) * 30.0 + i;
    const double y = (patch / 40) * 30.0 + j;
    return ON_3dPoint(x * 0.731, y * 1.137, float(std::sin(x * 0.1) * std::cos(y * 0.07)));
}

// The corners of every triangle, three points each.
std::vector<ON_3dPoint> Corners()
{
    std::vector<ON_3dPoint> corners;
    // Each square needs six corners.
    corners.reserve(size_t(kPatches) * kRows * kColumns * 6);
    for (int patch = 0; patch < kPatches; ++patch)
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kColumns; ++i) {
                const ON_3dPoint a = PatchPoint(patch, i, j), b = PatchPoint(patch, i + 1, j),
                                 c = PatchPoint(patch, i + 1, j + 1), d = PatchPoint(patch, i, j + 1);
                // Two triangles, a-b-c and a-c-d, share the diagonal a-c.
                corners.insert(corners.end(), {a, b, c, a, c, d});
            }
    return corners;
}

// A mesh whose triangles share no vertex, as a binary STL gives it.
ON_Mesh Soup(const std::vector<ON_3dPoint>& corners)
{
    ON_Mesh soup;
    soup.m_V.Reserve(corners.size());
    soup.m_F.Reserve(corners.size() / 3);
    // Every triangle gets three new vertices, so the soup has 3,000,000 vertices.
    for (size_t v = 0; v < corners.size(); v += 3) {
        for (size_t k = 0; k < 3; ++k)
            soup.m_V.Append(ON_3fPoint(corners[v + k]));
        const int first = int(v);
        // Repeating the third index in the fourth slot marks the face as a triangle.
        soup.m_F.AppendNew() = ON_MeshFace{{first, first + 1, first + 2, first + 2}};
    }
    return soup;
}

void WritePeerInput(const ON_Mesh& soup, const fs::path& folder)
{
    // Writes the vertex array exactly as it is laid out in memory.
    std::ofstream(folder / "soup.f32", std::ios::binary)
        .write(reinterpret_cast<const char*>(soup.m_V.Array()),
               std::streamsize(soup.m_V.Count() * sizeof(ON_3fPoint)));
    std::vector<int32_t> indices;
    indices.reserve(size_t(soup.m_F.Count()) * 3);
    for (int f = 0; f < soup.m_F.Count(); ++f)
        indices.insert(indices.end(), soup.m_F[f].vi, soup.m_F[f].vi + 3);
    std::ofstream(folder / "soup.i32", std::ios::binary)
        .write(reinterpret_cast<const char*>(indices.data()),
               std::streamsize(indices.size() * sizeof(int32_t)));
}

// The peer's JSON line, e.g. {"share": 0.5, "shells": 1.2, "regions": 1000}.
double Field(const std::string& json, const char* name)
{
    // The key must match the peer's spacing exactly; a missing key yields -1, which makes the
    // printed ratio negative.
    const std::string key = std::string("\"") + name + "\": ";
    const size_t at = json.find(key);
    return at == std::string::npos ? -1.0 : std::strtod(json.c_str() + at + key.size(), nullptr);
}

} // namespace

int main()
{
    const std::vector<ON_3dPoint> corners = Corners();
    const ON_Mesh soup = Soup(corners);

    int sharedVertices = 0;
    // Each run builds a fresh mesh, and sharedVertices keeps the count from the last run; with
    // exact sharing that is 1000 x 26 x 21 = 546,000.
    const double share = bench::MedianSeconds(
        [&] {
            ON_Mesh mesh;
            for (size_t v = 0; v < corners.size(); v += 3)
                KorMesh::AddTriangle(mesh, corners[v], corners[v + 1], corners[v + 2]);
            sharedVertices = mesh.m_V.Count();
        },
        kRuns);
    int shellCount = 0;
    const double shells = bench::MedianSeconds(
        [&] {
            ON_ClassArray<ON_Mesh> out;
            // With the gaps between patches, the expected count is 1000, the same as VTK's
            // regions.
            shellCount = KorMesh::ExtractShells(soup, out);
        },
        kRuns);

    // The process id in the folder name keeps concurrent runs apart.
    const fs::path folder = fs::temp_directory_path() / ("korgeo-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    WritePeerInput(soup, folder);
    const std::string command =
        "/usr/bin/python3 '" KORGEO_BENCH_PEER "' '" + folder.string() + "' " + std::to_string(kRuns);
    std::string json;
    const bool ran = bench::CommandOutput(command, json);
    // The folder is removed before the failure check, so no temporary files remain either way.
    fs::remove_all(folder);
    // Empty output counts as a failure, because Field would otherwise return -1 for every key.
    if (!ran || json.empty()) {
        std::fprintf(stderr, "the VTK peer failed (python3-vtk9 installed?)\n");
        return 1;
    }

    std::printf("%d triangles: %d vertices once shared; %d shells (VTK: %.0f regions)\n", soup.m_F.Count(),
                sharedVertices, shellCount, Field(json, "regions"));
    std::printf("%-8s %10s %10s %8s\n", "job", "ours (s)", "VTK (s)", "ratio");
    // A ratio below 1 means ours is faster.
    std::printf("%-8s %10.4f %10.4f %8.2f\n", "share", share, Field(json, "share"),
                share / Field(json, "share"));
    std::printf("%-8s %10.4f %10.4f %8.2f\n", "shells", shells, Field(json, "shells"),
                shells / Field(json, "shells"));
    return 0;
}
