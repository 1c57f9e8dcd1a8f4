// Times the one-call 3DM conversions on a large mesh (MeshTo3DM writing,
// _3DMToMesh reading) against rhino3dm, openNURBS in WebAssembly run by node,
// reading and writing the same file. The peer's times are measured inside
// node, without its start-up; the ratio is KorIO time over peer time.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchClock.h"
#include "Kor3DM.h"

namespace fs = std::filesystem;

namespace {

// A grid of n x n quads split into triangles.
ON_Mesh Grid(int n)
{
    ON_Mesh mesh;
    mesh.m_V.Reserve((n + 1) * (n + 1));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            mesh.m_V.Append(ON_3fPoint(float(i), float(j), float((i * j) % 7)));
    mesh.m_F.Reserve(2 * n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            ON_MeshFace lower{{a, b, c, c}}, upper{{a, c, d, d}};
            mesh.m_F.Append(lower);
            mesh.m_F.Append(upper);
        }
    return mesh;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path modules = argc > 1 ? fs::path(argv[1]) : bench::RequireSharedDir("bench_3dm") / "interop/node_modules";
    const fs::path dir = fs::temp_directory_path() / "korio-3dm-bench";
    fs::create_directories(dir);
    const fs::path file = dir / "grid.3dm";
    const ON_Mesh mesh = Grid(700);
    std::printf("mesh: %d vertices, %d faces\n", mesh.VertexCount(), mesh.FaceCount());

    const double write = bench::MedianMs(
        [&] { bench::Require(Kor3DM::MeshTo3DM(mesh, CString(file.c_str()), 4), argv[0], "MeshTo3DM"); }, 3);
    std::printf("file: %ju bytes\n", static_cast<uintmax_t>(fs::file_size(file)));
    const double read = bench::MedianMs(
        [&] {
            ON_ClassArray<ON_Mesh> meshes;
            bench::Require(Kor3DM::_3DMToMesh(CString(file.c_str()), meshes) && meshes.Count() == 1, argv[0],
                           "_3DMToMesh");
        },
        3);

    bench::Timing peerRead, peerWrite;
    const std::string command = "node " KOR_BENCH_DIR "/kor3dm_peer.js '" + modules.string() + "' '" +
                                file.string() + "' '" + (dir / "peer.3dm").string() + "' 4";
    for (int run = 0; run < 3; ++run) {
        std::string out;
        double r = 0, w = 0;
        int objects = 0;
        bench::Require(bench::CommandOutput(command, out) &&
                           std::sscanf(out.c_str(), "%lf %lf %d", &r, &w, &objects) == 3 && objects == 1,
                       argv[0], "the rhino3dm peer");
        peerRead.runs.push_back(r);
        peerWrite.runs.push_back(w);
    }
    bench::Report("3DM mesh write", write, "rhino3dm", peerWrite.Median());
    bench::Report("3DM mesh read", read, "rhino3dm", peerRead.Median());
    fs::remove_all(dir);
    return 0;
}
