// What every benchmark does around its work: several timed runs reported
// by their median and spread, programs timed as whole processes in turn
// (wall time, CPU time, the highest peak memory of all runs), a peer's
// printed output, the shared folder of checkers as the tests find it, the
// line that compares ours with the peer, and the stop of a benchmark whose
// work failed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <system_error>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

// The exit status of a benchmark that left its comparison out.
constexpr int kLeftOut = 77;

// Stops the benchmark when its work failed.
inline void Require(bool ok, const char* program, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "%s: %s failed\n", program, what);
        std::exit(1);
    }
}

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The times of several runs of the same work, in seconds.
struct Timing
{
    std::vector<double> runs;

    double Median() const
    {
        if (runs.empty())
            return 0;
        std::vector<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double Low() const { return runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end()); }
    double High() const { return runs.empty() ? 0 : *std::max_element(runs.begin(), runs.end()); }
};

// Several runs in this process; prepare, when given, runs untimed before
// each run.
inline Timing Time(const std::function<void()>& run, int runs, const std::function<void()>& prepare = nullptr)
{
    Timing timing;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        timing.runs.push_back(SecondsSince(start));
    }
    return timing;
}

// The median of several runs, in seconds.
inline double MedianSeconds(const std::function<void()>& run, int runs,
                            const std::function<void()>& prepare = nullptr)
{
    return Time(run, runs, prepare).Median();
}

// The median of several runs, in milliseconds.
inline double MedianMs(const std::function<void()>& run, int runs = 5)
{
    return 1000 * MedianSeconds(run, runs);
}

// Peak resident size, in MiB, of a child process that does one run and
// nothing else; negative when the run failed.
inline double PeakMiB(const std::function<void()>& run)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        run();
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss / 1024.0;
}

struct ProcessRun
{
    double seconds = 0;    // wall time
    double cpuSeconds = 0; // user and system time of the process
    double peakMiB = 0;
};

// Runs a program once as a whole process, its standard output sent to
// /dev/null. Stops the benchmark (named by `program`) when the program
// cannot start or does not exit with 0. The kernel counts this process's
// peak memory as the program's when it is higher (the program starts in a
// copy of this process), so a benchmark that reports peaks keeps its own
// memory small.
inline ProcessRun RunQuietly(const std::vector<std::string>& args, const char* program)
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
    const double seconds = SecondsSince(start);
    posix_spawn_file_actions_destroy(&actions);
    Require(ok, program, args[0].c_str());
    const auto cpu = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return {seconds, cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

// The runs of one program as a whole process: wall and CPU times, and the
// highest peak memory of them all.
struct ProcessTimes
{
    Timing wall;
    Timing cpu;
    double peakMiB = 0;
};

// Runs each command once per round, in turn, for that many rounds, so that a
// spell of load on the machine falls on all of them alike; after each run,
// check(command index) may stop the benchmark when the run's result is wrong.
inline std::vector<ProcessTimes> RunInTurn(const std::vector<std::vector<std::string>>& commands, int rounds,
                                           const char* program,
                                           const std::function<void(size_t)>& check = nullptr)
{
    std::vector<ProcessTimes> times(commands.size());
    for (int round = 0; round < rounds; ++round) {
        for (size_t c = 0; c < commands.size(); ++c) {
            const ProcessRun run = RunQuietly(commands[c], program);
            if (check)
                check(c);
            times[c].wall.runs.push_back(run.seconds);
            times[c].cpu.runs.push_back(run.cpuSeconds);
            times[c].peakMiB = std::max(times[c].peakMiB, run.peakMiB);
        }
    }
    return times;
}

// The machine's load averages over 1, 5 and 15 minutes, as one line.
inline std::string LoadAverage()
{
    double load[3] = {0, 0, 0};
    char text[64];
    if (getloadavg(load, 3) != 3)
        return "load average unknown";
    std::snprintf(text, sizeof text, "load average %.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// The folder of interop checkers and corpus, found as the tests find it:
// the configured KOR_SHARED_DIR when it holds interop/; empty otherwise.
inline std::filesystem::path SharedDir()
{
    std::error_code ec;
    const std::filesystem::path dir = KOR_SHARED_DIR;
    if (std::filesystem::is_directory(dir / "interop", ec))
        return std::filesystem::canonical(dir, ec);
    return {};
}

// The shared folder, or, when it is absent, a line saying so and the exit
// status that marks the benchmark as left out (as the tests skip).
inline std::filesystem::path RequireSharedDir(const char* program)
{
    const std::filesystem::path dir = SharedDir();
    if (dir.empty()) {
        std::printf("%s: left out: no shared folder with interop checkers at %s (configure with "
                    "-DKOR_SHARED_DIR=...)\n",
                    program, KOR_SHARED_DIR);
        std::exit(kLeftOut);
    }
    return dir;
}

// The standard output of a shell command (a peer printing its figures);
// false when the command could not run or did not exit with 0.
inline bool CommandOutput(const std::string& command, std::string& out)
{
    out.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        out.append(chunk, got);
    return pclose(pipe) == 0;
}

// The first number a peer's command prints (its time); stops the benchmark
// when the command fails or prints no number.
inline double PeerNumber(const std::string& command, const char* program, const char* peer)
{
    std::string printed;
    double number = 0;
    if (!CommandOutput(command, printed) || std::sscanf(printed.c_str(), "%lf", &number) != 1) {
        std::fprintf(stderr, "%s: %s failed (%s)\n", program, peer, command.c_str());
        std::exit(1);
    }
    return number;
}

// One line: both times and their ratio (below 1: ours is faster).
inline void Report(const char* what, double ours, const char* peerName, double peer)
{
    std::printf("%-16s KorIO %8.1f ms   %s %8.1f ms   ratio %.2f\n", what, ours, peerName, peer, ours / peer);
}

// One line: both medians with their spread (lowest to highest run), in
// milliseconds, and the ratio of the medians.
inline void Report(const char* what, const Timing& ours, const char* peerName, const Timing& peer)
{
    std::printf("%-16s KorIO %8.1f ms [%.1f-%.1f]   %s %8.1f ms [%.1f-%.1f]   ratio %.2f\n", what,
                1000 * ours.Median(), 1000 * ours.Low(), 1000 * ours.High(), peerName, 1000 * peer.Median(),
                1000 * peer.Low(), 1000 * peer.High(), ours.Median() / peer.Median());
}

} // namespace bench
