// The main job on a large drawing: `arxrun` loads the drawing and the
// plug-in and exports everything to a binary VTK file. Every side is timed
// as a whole process, the sides run in turn so that a spell of load on the
// machine falls on all of them, and each figure is the median of the runs
// with their spread; peak memory is the highest of all runs. Prints:
//   the job against `cat` of the file and against assimp's read of it, on
//   all cores and on one (`taskset -c 0` for the job and `cat`), wall time,
//   and CPU time beside it;
//   `arxrun -o` (load and write the drawing back) against the load alone:
//   the write's speed, and its peak memory over the drawing's size;
//   the job's time per MB on a quarter and on four times the drawing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BenchClock.h"
#include "BenchDrawing.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 5;
constexpr int kGrowthRuns = 3;

struct Files
{
    fs::path dir, drawing, script, empty, vtk, dxf;
};

// Writes the drawing at that scale, in a child process, so that this one
// stays small: a program it starts reports this one's peak memory as its
// own when that is higher. Returns the drawing's size in MB.
double WriteDrawing(const Files& files, double scale)
{
    const double peak = bench::PeakMiB([&] {
        const std::string text = benchdrawing::JobDrawing(scale).Text();
        std::ofstream(files.drawing, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    });
    bench::Require(peak >= 0, "MainJobBench", "writing the drawing");
    return fs::file_size(files.drawing) / 1e6;
}

std::vector<std::string> Job(const Files& files)
{
    return {ARXRUN, "-d", files.drawing.string(), "-l", MESHFOLD, "-s", files.script.string(),
            "--registry", (files.dir / "registry").string()};
}

// The same command, bound to the first core.
std::vector<std::string> OneCore(std::vector<std::string> command)
{
    command.insert(command.begin(), {"taskset", "-c", "0"});
    return command;
}

// The job's runs must each have written the VTK file; the next run writes a
// new one, as the save dialog would ask before replacing it.
void CheckExport(const Files& files)
{
    bench::Require(fs::exists(files.vtk), "MainJobBench", "the export (no file written)");
    fs::remove(files.vtk);
}

void Line(const char* what, const bench::ProcessTimes& ours, const char* peerName, const bench::ProcessTimes& peer)
{
    bench::Report(what, ours.wall, peerName, peer.wall);
    std::printf("%-16s CPU %.3f s against %.3f s: ratio %.2f\n", "", ours.cpu.Median(), peer.cpu.Median(),
                ours.cpu.Median() / peer.cpu.Median());
}

} // namespace

int main()
{
    Files files;
    files.dir = fs::path(KOR_BENCH_WORK) / ("main_job_" + std::to_string(getpid()));
    fs::create_directories(files.dir);
    files.drawing = files.dir / "drawing.dxf";
    files.script = files.dir / "export.scr";
    files.empty = files.dir / "empty.scr";
    files.vtk = files.dir / "drawing.vtk";
    files.dxf = files.dir / "written.dxf";
    std::ofstream(files.script) << "_Meshfold\nALL\n\n" << files.vtk.string() << "\nBinary\n1022=50\nOK\n";
    std::ofstream{files.empty};
    std::printf("%s\n", bench::LoadAverage().c_str());

    const double mb = WriteDrawing(files, 1);
    std::printf("drawing: %.1f MB, %d 3D faces, %d polyface meshes of %d vertices\n", mb, benchdrawing::kJobFaces,
                benchdrawing::kJobPolyfaces, benchdrawing::kJobSide * benchdrawing::kJobSide);
    const std::vector<std::string> cat = {"cat", files.drawing.string()};
    const auto times = bench::RunInTurn(
        {Job(files), cat, OneCore(Job(files)), OneCore(cat), {ASSIMP_READ_ONCE, files.drawing.string()}}, kRuns,
        "MainJobBench", [&](size_t command) {
            if (command == 0 || command == 2)
                CheckExport(files);
        });
    Line("job / cat", times[0], "cat", times[1]);
    Line("one core", times[2], "cat", times[3]);
    Line("job / assimp", times[0], "assimp", times[4]);
    std::printf("job peak memory  %.0f MiB, %.2f times the file\n", times[0].peakMiB,
                times[0].peakMiB * 1.048576 / mb);

    const std::vector<std::string> load = {ARXRUN, "-d", files.drawing.string(), "-s", files.empty.string()};
    std::vector<std::string> save = load;
    save.insert(save.end(), {"-o", files.dxf.string()});
    const auto written = bench::RunInTurn({save, load}, kRuns, "MainJobBench");
    const double writeSeconds = written[0].wall.Median() - written[1].wall.Median();
    const double outMB = fs::file_size(files.dxf) / 1e6;
    bench::Report("arxrun -o", written[0].wall, "load only", written[1].wall);
    std::printf("arxrun -o        writes %.1f MB in %.3f s beyond the load: %.0f MB/s; peak memory %.0f MiB, "
                "%.2f times the drawing\n",
                outMB, writeSeconds, outMB / writeSeconds, written[0].peakMiB, written[0].peakMiB * 1.048576 / mb);

    const double perMB = times[0].wall.Median() / mb;
    for (const double scale : {0.25, 4.0}) {
        const double scaledMB = WriteDrawing(files, scale);
        const auto scaled = bench::RunInTurn({Job(files)}, kGrowthRuns, "MainJobBench",
                                             [&](size_t) { CheckExport(files); });
        const double seconds = scaled[0].wall.Median();
        std::printf("growth           %.0f MB: job %.3f s [%.3f-%.3f], %.2f times the time per MB at %.0f MB; "
                    "peak %.2f times the file\n",
                    scaledMB, seconds, scaled[0].wall.Low(), scaled[0].wall.High(), seconds / scaledMB / perMB, mb,
                    scaled[0].peakMiB * 1.048576 / scaledMB);
    }
    std::printf("%s\n", bench::LoadAverage().c_str());
    fs::remove_all(files.dir);
    return 0;
}
