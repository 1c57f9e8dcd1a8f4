// Times reading STL files of 200k, 1M and 4M facets with KorSTL against the
// floor and against peers on the same files, and prints each ratio (KorIO
// time over the other's, of the medians; below 1 means KorIO is faster):
//   binary read: KorSTL's read and `cat FILE > /dev/null`, each as a whole
//   process, run in turn; and KorSTL's read in this process against
//   numpy-stl's read timed inside its own Python process;
//   ASCII read: KorSTL's read and assimp's importer, each as a whole
//   process, run in turn: wall time and CPU time.
// Writing is timed at 1M facets against assimp's exporter, both in this
// process.
#include <algorithm>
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
struct Torus
{
    int rings;
    int segments;

    int Facets() const { return 2 * rings * segments; }

    void Corner(int i, int j, float out[3]) const
    {
        const double u = 2 * M_PI * (i % rings) / rings, v = 2 * M_PI * (j % segments) / segments;
        out[0] = float((10 + 3 * std::cos(v)) * std::cos(u));
        out[1] = float((10 + 3 * std::cos(v)) * std::sin(u));
        out[2] = float(3 * std::sin(v));
    }

    void ForEachFacet(const std::function<void(const float*, const float*, const float*)>& emit) const
    {
        float a[3], b[3], c[3], d[3];
        for (int i = 0; i < rings; ++i) {
            for (int j = 0; j < segments; ++j) {
                Corner(i, j, a);
                Corner(i + 1, j, b);
                Corner(i + 1, j + 1, c);
                Corner(i, j + 1, d);
                emit(a, b, c);
                emit(a, c, d);
            }
        }
    }
};

void MakeBinary(const Torus& torus, const fs::path& path)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    char header[80] = "benchmark torus";
    const uint32_t count = uint32_t(torus.Facets());
    std::fwrite(header, 1, 80, f);
    std::fwrite(&count, 4, 1, f);
    torus.ForEachFacet([f](const float* a, const float* b, const float* c) {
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

void MakeAscii(const Torus& torus, const fs::path& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("solid torus\n", f);
    torus.ForEachFacet([f](const float* a, const float* b, const float* c) {
        std::fprintf(f, "facet normal 0 0 0\n outer loop\n");
        for (const float* p : {a, b, c})
            std::fprintf(f, "  vertex %.7e %.7e %.7e\n", p[0], p[1], p[2]);
        std::fprintf(f, " endloop\nendfacet\n");
    });
    std::fputs("endsolid torus\n", f);
    std::fclose(f);
}

// KorSTL's read in this process; the meshes of a run are freed outside the
// timing, as numpy-stl's are.
bench::Timing OurRead(const fs::path& file, int facets, int runs)
{
    bench::Timing timing;
    for (int i = 0; i < runs; ++i) {
        ON_ClassArray<ON_Mesh> meshes;
        const bench::Timing run = bench::Time(
            [&] {
                bench::Require(KorSTL::STLToMesh(CString(file.c_str()), meshes) == 1, "bench_stl",
                               "KorSTL read");
            },
            1);
        timing.runs.push_back(run.runs[0]);
        bench::Require(meshes.Count() == 1 && meshes[0].FaceCount() == facets, "bench_stl",
                       "KorSTL facet count");
    }
    return timing;
}

// numpy-stl's read times in its own process, or none when numpy-stl is not
// installed.
bench::Timing NumpyStl(const fs::path& file, int runs)
{
    const std::string command = std::string("/usr/bin/python3 ") + KOR_BENCH_DIR "/stl_peer.py '" +
                                file.string() + "' " + std::to_string(runs);
    std::string out;
    bench::Timing timing;
    if (!bench::CommandOutput(command, out))
        return timing;
    const char* text = out.c_str();
    double ms = 0;
    for (int used = 0; std::sscanf(text, "%lf%n", &ms, &used) == 1; text += used)
        timing.runs.push_back(ms / 1000);
    return timing;
}

// Our read and a peer's program, each as a whole process, run in turn.
std::vector<bench::ProcessTimes> AgainstProcess(const fs::path& file, int facets,
                                                const std::vector<std::string>& peer, int runs)
{
    return bench::RunInTurn({{STL_READ_ONCE, file.string(), std::to_string(facets)}, peer}, runs, "bench_stl");
}

void ReadBenchmarks(const Torus& torus, const fs::path& dir)
{
    const fs::path binary = dir / "torus_binary.stl", ascii = dir / "torus_ascii.stl";
    MakeBinary(torus, binary);
    MakeAscii(torus, ascii);
    const int runs = torus.Facets() > 2000000 ? 5 : 7;
    std::printf("%d facets: binary %.1f MB, ASCII %.1f MB\n", torus.Facets(), fs::file_size(binary) / 1e6,
                fs::file_size(ascii) / 1e6);

    const std::vector<bench::ProcessTimes> binaryRead =
        AgainstProcess(binary, torus.Facets(), {"cat", binary.string()}, runs);
    bench::Report("read binary", binaryRead[0].wall, "cat", binaryRead[1].wall);
    const bench::Timing numpy = NumpyStl(binary, runs);
    if (!numpy.runs.empty())
        bench::Report("read binary", OurRead(binary, torus.Facets(), runs), "numpy-stl", numpy);
    else
        std::printf("read binary      numpy-stl not installed (Debian python3-stl): comparison left out\n");

    const std::vector<bench::ProcessTimes> asciiRead =
        AgainstProcess(ascii, torus.Facets(), {ASSIMP_READ_ONCE, ascii.string()}, runs);
    bench::Report("read ASCII", asciiRead[0].wall, "assimp", asciiRead[1].wall);
    bench::Report("read ASCII CPU", asciiRead[0].cpu, "assimp", asciiRead[1].cpu);
    std::printf("peak memory      KorIO %.0f MiB (binary), %.0f MiB (ASCII); assimp %.0f MiB (ASCII)\n",
                binaryRead[0].peakMiB, asciiRead[0].peakMiB, asciiRead[1].peakMiB);
    fs::remove(binary);
    fs::remove(ascii);
}

void WriteBenchmarks(const Torus& torus, const fs::path& dir)
{
    const fs::path binary = dir / "torus_binary.stl";
    MakeBinary(torus, binary);
    ON_ClassArray<ON_Mesh> meshes;
    bench::Require(KorSTL::STLToMesh(CString(binary.c_str()), meshes) == 1, "bench_stl", "KorSTL read");
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(binary.string(), 0);
    bench::Require(scene != nullptr, "bench_stl", "assimp read");
    Assimp::Exporter exporter;
    std::printf("%d facets written:\n", torus.Facets());
    for (const bool isBinary : {true, false}) {
        const fs::path out = dir / "out.stl";
        const bench::Timing ours = bench::Time(
            [&] {
                bench::Require(KorSTL::MeshToSTL(meshes, CString(out.c_str()), isBinary) == 1, "bench_stl",
                               "KorSTL write");
            },
            5);
        const bench::Timing peer = bench::Time(
            [&] {
                bench::Require(exporter.Export(scene, isBinary ? "stlb" : "stl", out.string()) == AI_SUCCESS,
                               "bench_stl", "assimp write");
            },
            5);
        bench::Report(isBinary ? "write binary" : "write ASCII", ours, "assimp", peer);
    }
}

} // namespace

int main()
{
    const fs::path dir = fs::path(KOR_BENCH_WORK) / ("stl_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const Torus torus : {Torus{400, 250}, Torus{1000, 500}, Torus{2000, 1000}})
        ReadBenchmarks(torus, dir);
    WriteBenchmarks(Torus{1000, 500}, dir);
    fs::remove_all(dir);
    return 0;
}
