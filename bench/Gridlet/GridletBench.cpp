// Writes a mesh of about a million triangles as ASCII and binary legacy VTK,
// with KorGridlet and with VTK's own writer (vtkPolyDataWriter, through
// python3-vtk9) on the same mesh and cell data, each timed in its own
// process, each run writing a new file, and prints the medians, their
// ratios and the binary writer's speed. A last line times the binary writer
// replacing a file it wrote before, which costs the file system more (ext4
// writes the new file's blocks out before it renames it over the old one).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "BenchClock.h"
#include "KorGridlet.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMeshes = 8;
constexpr int kGridSide = 250; // 8 meshes of 250 x 250 squares, two triangles each: 1,000,000 triangles
constexpr int kRuns = 7;

ON_ClassArray<ON_Mesh> BenchMeshes()
{
    ON_ClassArray<ON_Mesh> meshes;
    for (int m = 0; m < kMeshes; ++m) {
        ON_Mesh mesh;
        for (int j = 0; j <= kGridSide; ++j) {
            for (int i = 0; i <= kGridSide; ++i)
                mesh.m_V.Append(ON_3fPoint(i * 0.731f + m * 200.0f, j * 1.137f,
                                           std::sin(i * 0.1f) * std::cos(j * 0.07f)));
        }
        for (int j = 0; j < kGridSide; ++j) {
            for (int i = 0; i < kGridSide; ++i) {
                const int a = j * (kGridSide + 1) + i;
                mesh.SetTriangle(mesh.m_F.Count(), a, a + 1, a + kGridSide + 2);
                mesh.SetTriangle(mesh.m_F.Count(), a, a + kGridSide + 2, a + kGridSide + 1);
            }
        }
        mesh.m_C.Append(ON_Color(m * 30, 255 - m * 30, 128));
        meshes.Append(mesh);
    }
    return meshes;
}

template <class T> void WriteRaw(const fs::path& path, const std::vector<T>& values)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(values.data()), std::streamsize(values.size() * sizeof(T)));
}

// The same data for the peer, as raw little-endian arrays.
void WritePeerInput(const ON_ClassArray<ON_Mesh>& meshes, const fs::path& folder)
{
    std::vector<float> points;
    std::vector<int32_t> triangles, meshIndex;
    std::vector<uint8_t> colours;
    int32_t first = 0;
    for (int m = 0; m < meshes.Count(); ++m) {
        const ON_Mesh& mesh = meshes[m];
        for (int i = 0; i < mesh.m_V.Count(); ++i)
            points.insert(points.end(), {mesh.m_V[i].x, mesh.m_V[i].y, mesh.m_V[i].z});
        for (int i = 0; i < mesh.m_F.Count(); ++i) {
            for (int k = 0; k < 3; ++k)
                triangles.push_back(first + mesh.m_F[i].vi[k]);
            colours.insert(colours.end(), {uint8_t(mesh.m_C[0].Red()), uint8_t(mesh.m_C[0].Green()),
                                           uint8_t(mesh.m_C[0].Blue())});
            meshIndex.push_back(m);
        }
        first += mesh.m_V.Count();
    }
    WriteRaw(folder / "points.f32", points);
    WriteRaw(folder / "triangles.i32", triangles);
    WriteRaw(folder / "colours.u8", colours);
    WriteRaw(folder / "meshindex.i32", meshIndex);
}

bench::Timing Ours(const ON_ClassArray<ON_Mesh>& meshes, const fs::path& path, int fileType, bool replace)
{
    return bench::Time(
        [&] {
            if (!KorGridlet::MeshToVTK(meshes, CString(path.wstring()), fileType, 0)) {
                std::fprintf(stderr, "write failed: %ls\n", KorGridlet::GetError().GetString());
                std::exit(1);
            }
        },
        kRuns, [&] {
            if (!replace)
                fs::remove(path);
        });
}

nlohmann::json RunPeer(const fs::path& folder)
{
    const std::string command =
        "/usr/bin/python3 '" GRIDLET_BENCH_PEER "' '" + folder.string() + "' " + std::to_string(kRuns);
    std::string out;
    if (!bench::CommandOutput(command, out)) {
        std::fprintf(stderr, "the VTK peer failed (python3-vtk9 installed?)\n");
        std::exit(1);
    }
    return nlohmann::json::parse(out);
}

} // namespace

int main()
{
    const fs::path folder = fs::temp_directory_path() / ("gridlet-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const ON_ClassArray<ON_Mesh> meshes = BenchMeshes();
    WritePeerInput(meshes, folder);

    const bench::Timing ascii = Ours(meshes, folder / "ours-ascii.vtk", 0, false);
    const bench::Timing binary = Ours(meshes, folder / "ours-binary.vtk", 1, false);
    const bench::Timing replacing = Ours(meshes, folder / "ours-binary.vtk", 1, true);
    const nlohmann::json peer = RunPeer(folder);

    std::printf("VTK legacy writer, %d meshes, %d triangles, median of %d runs [lowest-highest]\n", kMeshes,
                kMeshes * kGridSide * kGridSide * 2, kRuns);
    std::printf("%-8s %24s %10s %10s %14s %14s\n", "type", "Gridlet s", "VTK s", "ratio", "Gridlet bytes",
                "VTK bytes");
    const struct
    {
        const char* name;
        const bench::Timing& ours;
        const char* key;
    } rows[] = {{"ascii", ascii, "ascii"}, {"binary", binary, "binary"}};
    for (const auto& row : rows) {
        const double theirs = peer[row.key].get<double>();
        std::printf("%-8s %8.4f [%.4f-%.4f] %10.4f %10.3f %14ju %14ju\n", row.name, row.ours.Median(),
                    row.ours.Low(), row.ours.High(), theirs, row.ours.Median() / theirs,
                    uintmax_t(fs::file_size(folder / ("ours-" + std::string(row.key) + ".vtk"))),
                    uintmax_t(fs::file_size(folder / ("peer-" + std::string(row.key) + ".vtk"))));
    }
    std::printf("ratio = Gridlet time / VTK time (below 1: Gridlet is faster)\n");
    const double mb = fs::file_size(folder / "ours-binary.vtk") / 1e6;
    std::printf("binary write %.0f MB/s to a new file; %.0f MB/s replacing a file (%.4f s [%.4f-%.4f])\n",
                mb / binary.Median(), mb / replacing.Median(), replacing.Median(), replacing.Low(),
                replacing.High());
    fs::remove_all(folder);
    return 0;
}
