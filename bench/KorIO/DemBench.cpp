// Times reading an ESRI ASCII grid of four million cells with KorDEM and
// with GDAL (run by Debian's python3, the checker's reader) on the same
// file, and prints the ratio (KorIO time over GDAL time; below 1 means KorIO
// is faster). GDAL's time is measured inside Python, without its start-up.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchClock.h"
#include "KorDEM.h"

namespace fs = std::filesystem;

namespace {

constexpr int kColumns = 2000;
constexpr int kRows = 2000;

void MakeGrid(const fs::path& path)
{
    FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f,
                 "ncols %d\nnrows %d\nxllcorner 440720.0\nyllcorner 3750120.0\ncellsize 30.0\n"
                 "NODATA_value -9999\n",
                 kColumns, kRows);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            std::fprintf(f, c ? " %.3f" : "%.3f", 1500 + 200 * std::sin(r * 0.01) * std::cos(c * 0.013));
        std::fputc('\n', f);
    }
    std::fclose(f);
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench_dem_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "grid.asc";
    MakeGrid(file);
    std::printf("%d x %d cells: %.1f MB\n", kColumns, kRows, fs::file_size(file) / 1e6);

    int rows = 0, columns = 0;
    ON_3dPointArray points;
    const double ours = bench::MedianMs([&] {
        bench::Require(KorDEM::DEMToPointMatrix(CString(file.c_str()), rows, columns, points) == 1,
                       "bench_dem", "KorDEM read");
    });
    bench::Require(points.Count() == kColumns * kRows, "bench_dem", "KorDEM point count");

    const std::string command = "/usr/bin/python3 " KOR_BENCH_DIR "/dem_peer.py '" + file.string() + "'";
    std::string peer;
    double peerMs = 0;
    long cells = 0;
    const bool read =
        bench::CommandOutput(command, peer) && std::sscanf(peer.c_str(), "%lf %ld", &peerMs, &cells) == 2;
    fs::remove_all(dir);
    if (!read || cells != long(kColumns) * kRows) {
        std::fprintf(stderr, "bench_dem: GDAL peer failed (python3-gdal installed?)\n");
        return 1;
    }
    std::printf("%-24s KorIO %8.1f ms   GDAL %8.1f ms   ratio %.2f\n", "read grid", ours, peerMs,
                ours / peerMs);
    return 0;
}
