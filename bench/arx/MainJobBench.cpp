// The main job on a large drawing: `arxrun` loads the drawing and the
// plug-in and exports everything to a binary VTK file, as a whole process.
// Prints its time against assimp's read of the same DXF (in this process)
// and against `cat` of the file (a whole process, run in turn with the job),
// and its peak memory against the file's size.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <unistd.h>

#include "BenchClock.h"
#include "BenchDrawing.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 5;

} // namespace

int main()
{
    const fs::path dir = fs::path(KOR_BENCH_WORK) / ("main_job_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path drawing = dir / "drawing.dxf", script = dir / "export.scr", out = dir / "drawing.vtk";
    {
        const std::string text = benchdrawing::JobDrawing().Text();
        std::ofstream(drawing, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // The save dialog would ask before replacing the file, so each run
    // writes a new one: the script names it, and it is removed after.
    std::ofstream(script) << "_Meshfold\nALL\n\n" << out.string() << "\nBinary\n1022=50\nOK\n";
    const double sizeMiB = fs::file_size(drawing) / 1048576.0;
    std::printf("drawing: %.1f MiB, %d 3D faces, %d polyface meshes of %d vertices\n", sizeMiB,
                benchdrawing::kJobFaces, benchdrawing::kJobPolyfaces,
                benchdrawing::kJobSide * benchdrawing::kJobSide);

    // The job and `cat` take turns, so that a spell of load on the machine
    // falls on both; the best run of each is kept.
    bench::ProcessRun job{1e30, 0}, cat{1e30, 0};
    for (int i = 0; i < kRuns; ++i) {
        fs::remove(out);
        const bench::ProcessRun run =
            bench::RunQuietly({ARXRUN, "-d", drawing.string(), "-l", MESHFOLD, "-s", script.string(),
                               "--registry", (dir / "registry").string()},
                              "MainJobBench");
        if (!fs::exists(out)) {
            std::fprintf(stderr, "MainJobBench: the export wrote no file\n");
            return 1;
        }
        if (run.seconds < job.seconds)
            job = run;
        cat.seconds =
            std::min(cat.seconds, bench::RunQuietly({"cat", drawing.string()}, "MainJobBench").seconds);
    }
    const double assimp = bench::BestSeconds(
        [&] {
            Assimp::Importer importer;
            if (!importer.ReadFile(drawing.string(), 0))
                std::fprintf(stderr, "assimp: %s\n", importer.GetErrorString());
        },
        3);
    std::printf("main job %.3f s, peak %.0f MiB\n", job.seconds, job.peakMiB);
    std::printf("assimp read %.3f s: ratio job/assimp %.2f\n", assimp, job.seconds / assimp);
    std::printf("cat %.3f s: ratio job/cat %.1f\n", cat.seconds, job.seconds / cat.seconds);
    std::printf("peak memory / file size %.2f\n", job.peakMiB / sizeMiB);
    fs::remove_all(dir);
    return 0;
}
