// Times the IGES import (read and 3DM write) of a file of lines, arcs,
// B-spline curves and B-spline surfaces against Open CASCADE's IGES reading
// with transfer to shapes (its DRAW harness, iges_peer.tcl), on the same
// file, and prints the ratio (below 1: KorIO is faster), and the import's
// peak memory beside the size of the 3DM file it writes. Open CASCADE's time
// is measured inside DRAW, without its start-up.
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "BenchClock.h"
#include "KorIGES.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGroups = 5000; // each: a line, an arc, a B-spline curve and a B-spline surface

// Appends one record's P lines (64 columns of data each) and its two D lines.
void AddEntity(std::string& d, std::string& p, int& pLine, int type, const std::string& parameters)
{
    const int de = static_cast<int>(d.size() / 81) + 1;
    const std::string record = std::to_string(type) + "," + parameters + ";";
    const int first = pLine;
    char line[96];
    for (size_t at = 0; at < record.size(); at += 64) {
        std::snprintf(line, sizeof line, "%-64s%8dP%7d\n", record.substr(at, 64).c_str(), de, pLine++);
        p += line;
    }
    std::snprintf(line, sizeof line, "%8d%8d%8d%8d%8d%8d%8d%8d%8sD%7d\n", type, first, 0, 0, 1, 0, 0, 0,
                  "00000000", de);
    d += line;
    std::snprintf(line, sizeof line, "%8d%8d%8d%8d%8d%24s%8dD%7d\n", type, 0, 2, pLine - first, 0, "", 0,
                  de + 1);
    d += line;
}

void MakeIges(const fs::path& path)
{
    std::string d, p;
    int pLine = 1;
    char buffer[4096];
    for (int i = 0; i < kGroups; ++i) {
        const double x = i % 100, y = i / 100;
        std::snprintf(buffer, sizeof buffer, "%g,%g,0.,%g,%g,1.", x, y, x + 0.5, y + 0.5);
        AddEntity(d, p, pLine, 110, buffer);
        std::snprintf(buffer, sizeof buffer, "0.,%g,%g,%g,%g,%g,%g", x, y, x + 0.4, y, x, y + 0.4);
        AddEntity(d, p, pLine, 100, buffer);
        std::string curve = "5,3,0,0,0,0,0.,0.,0.,0.,1.,2.,3.,3.,3.,3.,1.,1.,1.,1.,1.,1.";
        for (int k = 0; k < 6; ++k) {
            std::snprintf(buffer, sizeof buffer, ",%g,%g,%g", x + k * 0.1, y + (k % 2) * 0.2, k * 0.05);
            curve += buffer;
        }
        AddEntity(d, p, pLine, 126, curve + ",0.,3.,0.,0.,1.");
        std::string surface = "3,3,3,3,0,0,0,0,0,0.,0.,0.,0.,1.,1.,1.,1.,0.,0.,0.,0.,1.,1.,1.,1.";
        for (int k = 0; k < 16; ++k)
            surface += ",1.";
        for (int v = 0; v < 4; ++v) {
            for (int u = 0; u < 4; ++u) {
                std::snprintf(buffer, sizeof buffer, ",%g,%g,%g", x + u * 0.3, y + v * 0.3,
                              ((u + v) % 3) * 0.1);
                surface += buffer;
            }
        }
        AddEntity(d, p, pLine, 128, surface + ",0.,1.,0.,1.");
    }
    FILE* f = std::fopen(path.c_str(), "w");
    std::fprintf(f, "%-72sS%7d\n%-72sG%7d\n", "benchmark", 1,
                 "1H,,1H;,,,,,32,38,6,308,15,,1.,2,2HMM,1,1.,,1E-07,,,,11,0,;", 1);
    std::fputs(d.c_str(), f);
    std::fputs(p.c_str(), f);
    std::fprintf(f, "S%7dG%7dD%7dP%7d%40sT%7d\n", 1, 1, static_cast<int>(d.size() / 81), pLine - 1, "", 1);
    std::fclose(f);
}

} // namespace

int main()
{
    const fs::path dir = fs::temp_directory_path() / ("bench_iges_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "model.igs", output = dir / "model.3dm";
    MakeIges(file);
    std::printf("%d entities: %.1f MB\n", 4 * kGroups, fs::file_size(file) / 1e6);

    const auto import = [&] {
        KorIGES iges;
        bench::Require(iges.IGESTo3DM(CString(file.c_str()), CString(output.c_str()), 4) == 1, "bench_iges",
                       "KorIGES import");
    };
    const double ours = bench::MedianMs(import);
    const double peak = bench::PeakMiB(import);
    std::printf("IGES import peak memory %.1f MiB, 3DM written %.1f MiB\n", peak,
                fs::file_size(output) / 1048576.0);

    const std::string command =
        "KOR_IGES_FILE='" + file.string() + "' occt-draw -b -f " KOR_BENCH_DIR "/iges_peer.tcl 2>/dev/null";
    std::string out;
    double peerMs = -1;
    if (bench::CommandOutput(command, out))
        for (size_t at = out.find("PEER_MS "); at != std::string::npos; at = out.find("PEER_MS ", at + 1))
            std::sscanf(out.c_str() + at, "PEER_MS %lf", &peerMs);
    fs::remove_all(dir);
    if (peerMs <= 0) {
        std::fprintf(stderr, "bench_iges: Open CASCADE peer failed (occt-draw installed?)\n");
        return 1;
    }
    bench::Report("IGES import", ours, "OCCT", peerMs);
    return 0;
}
