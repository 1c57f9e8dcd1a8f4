// Times reading and writing STL files of about a million facets with KorSTL
// and with assimp, on the same files, and prints each ratio (KorIO time over
// assimp time; below 1 means KorIO is faster).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include "BenchClock.h"
#include "KorSTL.h"

namespace fs = std::filesystem;

namespace {

// A closed torus of 2 x rings x segments facets, written as STL without
// any help from the code under test.
constexpr int kRings = 1000;
constexpr int kSegments = 500;

void Corner(int i, int j, float out[3])
{
    const double u = 2 * M_PI * (i % kRings) / kRings, v = 2 * M_PI * (j % kSegments) / kSegments;
    out[0] = float((10 + 3 * std::cos(v)) * std::cos(u));
    out[1] = float((10 + 3 * std::cos(v)) * std::sin(u));
    out[2] = float(3 * std::sin(v));
}

void ForEachFacet(const std::function<void(const float*, const float*, const float*)>& emit)
{
    float a[3], b[3], c[3], d[3];
    for (int i = 0; i < kRings; ++i) {
        for (int j = 0; j < kSegments; ++j) {
            Corner(i, j, a);
            Corner(i + 1, j, b);
            Corner(i + 1, j + 1, c);
            Corner(i, j + 1, d);
            emit(a, b, c);
            emit(a, c, d);
        }
    }
}

void MakeBinary(const fs::path& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    char header[80] = "benchmark torus";
    const uint32_t count = 2u * kRings * kSegments;
    std::fwrite(header, 1, 80, f);
    std::fwrite(&count, 4, 1, f);
    ForEachFacet([f](const float* a, const float* b, const float* c) {
        const float normal[3] = {0, 0, 0};
        const uint16_t attribute = 0;
        std::fwrite(normal, 4, 3, f);
        std::fwrite(a, 4, 3, f);
        std::fwrite(b, 4, 3, f);
        std::fwrite(c, 4, 3, f);
        std::fwrite(&attribute, 2, 1, f);
    });
    std::fclose(f);
}

void MakeAscii(const fs::path& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("solid torus\n", f);
    ForEachFacet([f](const float* a, const float* b, const float* c) {
        std::fprintf(f, "facet normal 0 0 0\n outer loop\n");
        for (const float* p : {a, b, c})
            std::fprintf(f, "  vertex %.7e %.7e %.7e\n", p[0], p[1], p[2]);
        std::fprintf(f, " endloop\nendfacet\n");
    });
    std::fputs("endsolid torus\n", f);
    std::fclose(f);
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench_stl_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path binary = dir / "torus_binary.stl", ascii = dir / "torus_ascii.stl";
    MakeBinary(binary);
    MakeAscii(ascii);
    std::printf("%d facets: binary %.1f MB, ASCII %.1f MB\n", 2 * kRings * kSegments,
                fs::file_size(binary) / 1e6, fs::file_size(ascii) / 1e6);

    for (const fs::path& file : {binary, ascii}) {
        const bool isBinary = file == binary;
        ON_ClassArray<ON_Mesh> meshes;
        const double ours = bench::BestMs([&] {
            bench::Require(KorSTL::STLToMesh(CString(file.c_str()), meshes) == 1, "bench_stl", "KorSTL read");
        });
        bench::Require(meshes.Count() == 1 && meshes[0].FaceCount() == 2 * kRings * kSegments, "bench_stl",
                       "KorSTL facet count");
        Assimp::Importer importer;
        const double peer = bench::BestMs([&] {
            bench::Require(importer.ReadFile(file.string(), 0) != nullptr, "bench_stl", "assimp read");
        });
        bench::Report(isBinary ? "read binary" : "read ASCII", ours, "assimp", peer);
    }

    ON_ClassArray<ON_Mesh> meshes;
    bench::Require(KorSTL::STLToMesh(CString(binary.c_str()), meshes) == 1, "bench_stl", "KorSTL read");
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(binary.string(), 0);
    bench::Require(scene != nullptr, "bench_stl", "assimp read");
    Assimp::Exporter exporter;
    for (const bool isBinary : {true, false}) {
        const fs::path out = dir / "out.stl";
        const double ours = bench::BestMs([&] {
            bench::Require(KorSTL::MeshToSTL(meshes, CString(out.c_str()), isBinary) == 1, "bench_stl",
                           "KorSTL write");
        });
        const double peer = bench::BestMs([&] {
            bench::Require(exporter.Export(scene, isBinary ? "stlb" : "stl", out.string()) == AI_SUCCESS,
                           "bench_stl", "assimp write");
        });
        bench::Report(isBinary ? "write binary" : "write ASCII", ours, "assimp", peer);
    }
    fs::remove_all(dir);
    return 0;
}
