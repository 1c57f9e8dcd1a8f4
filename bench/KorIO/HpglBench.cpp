// Times writing and reading a large HP-GL plot with KorHPGL and reading the
// same plot with hp2xx (the checker's reader, which interprets the plot and
// writes it out again as HP-GL), and prints the ratios (KorIO time over hp2xx
// time; below 1 means KorIO is faster).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchClock.h"
#include "KorHPGL.h"

namespace fs = std::filesystem;

namespace {

// Contour-like strokes: runs of joined segments, some given backwards, and jumps between them.
void WritePlot(const fs::path& path, int strokes, int segments)
{
    KorHPGL units;
    KorHPGL::BeginWrite(CString(path.c_str()));
    for (int s = 0; s < strokes; ++s) {
        if (s % 100 == 0)
            KorHPGL::SelectPen(1 + s / 100 % 8);
        const double r = 5.0 + s % 200;
        double x = r, y = 0.0;
        for (int i = 1; i <= segments; ++i) {
            const double a = 2 * M_PI * i / segments;
            const double nx = r * std::cos(a), ny = r * std::sin(a) + s % 7;
            if (i % 3 == 0)
                KorHPGL::DrawLine(nx, ny, x, y);
            else
                KorHPGL::DrawLine(x, y, nx, ny);
            x = nx;
            y = ny;
        }
    }
    KorHPGL::EndWrite();
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / "korio-hpgl-bench";
    fs::create_directories(dir);
    setenv("temp", dir.c_str(), 1);
    const fs::path plot = dir / "contours.plt";

    bench::Timing write, read, peer;
    int lines = 0;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        WritePlot(plot, 2000, 250);
        write.runs.push_back(bench::SecondsSince(start));

        ON_ClassArray<ON_Line> readLines;
        ON_ClassArray<ON_Circle> circles;
        start = std::chrono::steady_clock::now();
        KorHPGL::Read(CString(plot.c_str()), 0, readLines, circles);
        read.runs.push_back(bench::SecondsSince(start));
        lines = readLines.Count();

        const std::string command = "hp2xx -q -m hpgl -f /dev/null '" + plot.string() + "' 2>/dev/null";
        start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "hp2xx failed (installed by shared/interop/install.sh)\n");
            return 1;
        }
        peer.runs.push_back(bench::SecondsSince(start));
    }
    std::printf("plot: %ju bytes, %d lines read\n", static_cast<uintmax_t>(fs::file_size(plot)), lines);
    std::printf("HP-GL write: KorHPGL %.3f s, hp2xx (read and write) %.3f s, ratio %.3f\n", write.Median(),
                peer.Median(), write.Median() / peer.Median());
    std::printf("HP-GL read: KorHPGL %.3f s, hp2xx (read and write) %.3f s, ratio %.3f\n", read.Median(),
                peer.Median(), read.Median() / peer.Median());
    fs::remove_all(dir);
    return 0;
}
