// Times reading and writing an OBJ file of half a million vertices and a
// million triangles with KorOBJ and with assimp, on the same file, and
// prints each ratio (KorIO time over assimp time; below 1 means KorIO is
// faster).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include "BenchClock.h"
#include "KorOBJ.h"

namespace fs = std::filesystem;

namespace {

// A closed torus of rings x segments vertices in groups of 100 rings,
// written without any help from the code under test.
constexpr int kRings = 1000;
constexpr int kSegments = 500;

// Turns ring i and segment j into a 1-based OBJ vertex index, wrapping both so that the last ring
// and segment join the first ones; for example, Vertex(1000, 500) gives 1 + 0 + 0 = 1, the same as
// Vertex(0, 0).
int Vertex(int i, int j)
{
    return 1 + (i % kRings) * kSegments + (j % kSegments);
}

void MakeObj(const fs::path& path)
{
    // All vertex lines come before any face line, so every face only refers to vertices that are
    // already defined.
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("# benchmark torus\n", f);
    for (int i = 0; i < kRings; ++i) {
        for (int j = 0; j < kSegments; ++j) {
            const double u = 2 * M_PI * i / kRings, v = 2 * M_PI * j / kSegments;
            std::fprintf(f, "v %.6f %.6f %.6f\n", (10 + 3 * std::cos(v)) * std::cos(u),
                         (10 + 3 * std::cos(v)) * std::sin(u), 3 * std::sin(v));
        }
    }
    for (int i = 0; i < kRings; ++i) {
        // A group line every 100 rings gives kRings / 100 = 10 groups, which is the group count
        // checked after the grouped read.
        if (i % 100 == 0)
            std::fprintf(f, "g ring%d\n", i / 100);
        for (int j = 0; j < kSegments; ++j) {
            std::fprintf(f, "f %d %d %d\n", Vertex(i, j), Vertex(i + 1, j), Vertex(i + 1, j + 1));
            std::fprintf(f, "f %d %d %d\n", Vertex(i, j), Vertex(i + 1, j + 1), Vertex(i, j + 1));
        }
    }
    std::fclose(f);
}

} // namespace

int main()
{
    // The process id in the directory name keeps runs started at the same time from writing over
    // each other's files.
    const fs::path dir = fs::temp_directory_path() / ("bench_obj_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "torus.obj";
    MakeObj(file);
    std::printf("%d vertices, %d triangles: %.1f MB\n", kRings * kSegments, 2 * kRings * kSegments,
                fs::file_size(file) / 1e6);

    ON_Mesh mesh;
    // Every timed run reads into the same mesh, so afterwards it holds one full read, and the
    // write benchmark uses it.
    const double oneMesh = bench::MedianMs([&] {
        bench::Require(KorOBJ::OBJToMesh(CString(file.c_str()), mesh) == 1, "bench_obj", "KorOBJ read");
    });
    // 2 x 1000 x 500 gives 1,000,000 triangles, two for each quad.
    bench::Require(mesh.FaceCount() == 2 * kRings * kSegments, "bench_obj", "KorOBJ face count");
    ON_ClassArray<ON_Mesh> groups;
    const double grouped = bench::MedianMs([&] {
        bench::Require(KorOBJ::OBJToMesh(CString(file.c_str()), groups) == 1, "bench_obj",
                       "KorOBJ grouped read");
    });
    bench::Require(groups.Count() == kRings / 100, "bench_obj", "KorOBJ group count");
    Assimp::Importer importer;
    // Flag 0 asks assimp for no post-processing, and this one time is set against both KorOBJ
    // reads.
    const double peerRead = bench::MedianMs(
        [&] { bench::Require(importer.ReadFile(file.string(), 0) != nullptr, "bench_obj", "assimp read"); });
    bench::Report("read one mesh", oneMesh, "assimp", peerRead);
    bench::Report("read per group", grouped, "assimp", peerRead);

    // The importer owns the returned scene, which stays valid until its next ReadFile, so no other
    // read comes before the export.
    const aiScene* scene = importer.ReadFile(file.string(), 0);
    bench::Require(scene != nullptr, "bench_obj", "assimp read");
    Assimp::Exporter exporter;
    const fs::path out = dir / "out.obj";
    // Both writers write to the same path, so each run overwrites the file left by the run before
    // it.
    const double ours = bench::MedianMs([&] {
        bench::Require(KorOBJ::MeshToOBJ(mesh, CString(out.c_str()), 1) == 1, "bench_obj", "KorOBJ write");
    });
    const double peer = bench::MedianMs([&] {
        bench::Require(exporter.Export(scene, "obj", out.string()) == AI_SUCCESS, "bench_obj",
                       "assimp write");
    });
    bench::Report("write + MTL", ours, "assimp", peer);
    fs::remove_all(dir);
    return 0;
}
