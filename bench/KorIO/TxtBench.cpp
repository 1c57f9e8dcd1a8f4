// Times reading and writing a point text file of a million points with
// KorTXT and with Open3D (python3-open3d, timed inside its own process so
// that starting Python is not counted), on the same file, and prints each
// ratio (KorIO time over Open3D time; below 1 means KorIO is faster).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchClock.h"
#include "KorTXT.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPoints = 1000000;

// Open3D's median of five reads and writes of the file, in milliseconds.
const char kPeerScript[] = R"(import statistics, sys, time
import open3d as o3d
src, dst = sys.argv[1], sys.argv[2]
def median(run):
    times = []
    for _ in range(5):
        t = time.perf_counter(); run(); times.append(time.perf_counter() - t)
    return statistics.median(times) * 1000
cloud = o3d.io.read_point_cloud(src, format='xyz')
assert len(cloud.points) == int(sys.argv[3])
print(median(lambda: o3d.io.read_point_cloud(src, format='xyz')))
print(median(lambda: o3d.io.write_point_cloud(dst, cloud, write_ascii=True)))
)";

// A helix of points, written without any help from the code under test.
void MakePoints(const fs::path& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    for (int i = 0; i < kPoints; ++i)
        std::fprintf(f, "%.6f %.6f %.6f\n", 100 * std::cos(i * 0.001), 100 * std::sin(i * 0.001), i * 0.0005);
    std::fclose(f);
}

void Require(bool ok, const char* what)
{
    bench::Require(ok, "bench_points", what);
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench_points_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path input = dir / "helix.xyz", script = dir / "peer.py";
    MakePoints(input);
    FILE* s = std::fopen(script.c_str(), "w");
    std::fputs(kPeerScript, s);
    std::fclose(s);
    std::printf("%d points, %.1f MB\n", kPoints, fs::file_size(input) / 1e6);

    ON_ClassArray<Kor3dPoint> points;
    const double read = bench::MedianMs(
        [&] { Require(KorTXT::Read(CString(input.c_str()), 0, L" ", &points) == 1, "KorTXT read"); });
    Require(points.Count() == kPoints, "KorTXT point count");
    ON_3dPointArray plain;
    for (int i = 0; i < points.Count(); ++i)
        plain.Append(points[i].m_point);
    const fs::path out = dir / "out.xyz";
    const double write = bench::MedianMs(
        [&] { Require(KorTXT::Write(plain, CString(out.c_str()), L" ") == 1, "KorTXT write"); });

    // The folder is ours and its name plain, so the command line is too.
    const std::string command = "/usr/bin/python3 " + script.string() + " " + input.string() + " " +
                                (dir / "peer.xyz").string() + " " + std::to_string(kPoints);
    std::string peer;
    double peerRead = 0, peerWrite = 0;
    Require(bench::CommandOutput(command, peer) &&
                std::sscanf(peer.c_str(), "%lf %lf", &peerRead, &peerWrite) == 2,
            "Open3D run");
    bench::Report("read", read, "Open3D", peerRead);
    bench::Report("write", write, "Open3D", peerWrite);
    fs::remove_all(dir);
    return 0;
}
