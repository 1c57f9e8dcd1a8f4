// Times reading a large G-code program with KorNC and with the npm
// gcode-toolpath interpreter (the checker's reader, run by node) on the same
// file, and prints the ratio (KorIO time over peer time; below 1 means KorIO
// is faster). The peer's time is measured inside node, without its start-up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchClock.h"
#include "KorNC.h"

namespace fs = std::filesystem;

namespace {

// A pocketing program: rows of straight cuts joined by half circles, with
// rapid moves between layers.
void MakeProgram(const fs::path& path, int layers, int rows)
{
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("%\nG21 G90 G17\n", f);
    for (int layer = 0; layer < layers; ++layer) {
        std::fprintf(f, "G0 Z5.000\nG0 X0.000 Y0.000\nG1 Z%.3f F300\n", -0.5 * (layer + 1));
        for (int row = 0; row < rows; ++row) {
            const double y = 2.0 * row;
            const bool right = row % 2 == 0;
            std::fprintf(f, "G1 X%.3f Y%.3f (row %d)\n", right ? 100.0 : 0.0, y, row);
            std::fprintf(f, "%s X%.3f Y%.3f I0.000 J1.000\n", right ? "G3" : "G2", right ? 100.0 : 0.0,
                         y + 2.0);
        }
    }
    std::fputs("M30\n", f);
    std::fclose(f);
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path modules = argc > 1 ? fs::path(argv[1]) : bench::RequireSharedDir("bench_nc") / "interop/node_modules";
    const fs::path dir = fs::temp_directory_path() / "korio-nc-bench";
    fs::create_directories(dir);
    const fs::path program = dir / "pocket.nc";
    MakeProgram(program, 50, 2000);
    std::printf("program: %ju bytes\n", static_cast<uintmax_t>(fs::file_size(program)));

    int curves = 0;
    const double ours = bench::MedianSeconds(
        [&] {
            ON_CurveArray read;
            KorNC::Read(CString(program.c_str()), read);
            curves = read.Count();
        },
        3);

    bench::Timing peer;
    const std::string command =
        "node " KOR_BENCH_DIR "/nc_peer.js '" + modules.string() + "' '" + program.string() + "'";
    for (int run = 0; run < 3; ++run) {
        std::string out;
        double ms = 0;
        long moves = 0;
        if (!bench::CommandOutput(command, out) || std::sscanf(out.c_str(), "%lf %ld", &ms, &moves) != 2) {
            std::fprintf(
                stderr,
                "bench_nc: the gcode-toolpath peer failed (installed by shared/interop/install.sh?): %s\n",
                command.c_str());
            return 1;
        }
        peer.runs.push_back(ms / 1000.0);
        if (run == 0)
            std::printf("peer moves: %ld\n", moves);
    }
    std::printf("G-code read: KorNC %.3f s (%d curves), gcode-toolpath %.3f s, ratio %.3f\n", ours, curves,
                peer.Median(), ours / peer.Median());
    fs::remove_all(dir);
    return 0;
}
