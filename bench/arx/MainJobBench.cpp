// The main job on a large drawing: `arxrun` loads the drawing and the
// plug-in and exports everything to a binary VTK file, as a whole process.
// Prints its time against assimp's read of the same DXF (in this process)
// and against `cat` of the file (a whole process, run in turn with the job),
// and its peak memory against the file's size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchDrawing.h"
#include "BestSeconds.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 5;

struct Run
{
    double seconds = 0;
    double peakMiB = 0;
};

// Runs a program once with its output sent to /dev/null: its wall time and
// peak resident size. Stops the benchmark when it fails.
Run RunOnce(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    rusage usage{};
    const bool ok = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                    wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!ok) {
        std::fprintf(stderr, "MainJobBench: %s failed\n", argv[0]);
        std::exit(1);
    }
    return {seconds, usage.ru_maxrss / 1024.0};
}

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
    Run job{1e30, 0}, cat{1e30, 0};
    for (int i = 0; i < kRuns; ++i) {
        fs::remove(out);
        const Run run = RunOnce({ARXRUN, "-d", drawing.string(), "-l", MESHFOLD, "-s", script.string(),
                                 "--registry", (dir / "registry").string()});
        if (!fs::exists(out)) {
            std::fprintf(stderr, "MainJobBench: the export wrote no file\n");
            return 1;
        }
        if (run.seconds < job.seconds)
            job = run;
        cat.seconds = std::min(cat.seconds, RunOnce({"cat", drawing.string()}).seconds);
    }
    const double assimp = BestSeconds([&] {
        Assimp::Importer importer;
        if (!importer.ReadFile(drawing.string(), 0))
            std::fprintf(stderr, "assimp: %s\n", importer.GetErrorString());
    });
    std::printf("main job %.3f s, peak %.0f MiB\n", job.seconds, job.peakMiB);
    std::printf("assimp read %.3f s: ratio job/assimp %.2f\n", assimp, job.seconds / assimp);
    std::printf("cat %.3f s: ratio job/cat %.1f\n", cat.seconds, job.seconds / cat.seconds);
    std::printf("peak memory / file size %.2f\n", job.peakMiB / sizeMiB);
    fs::remove_all(dir);
    return 0;
}
