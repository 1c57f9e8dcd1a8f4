// What every benchmark does around its work: the best of several timed runs,
// a program timed as a whole process, a peer's printed output, the peak
// memory of one run, the line that compares ours with the peer, and the stop
// of a benchmark whose work failed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace bench {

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

// Best of several runs, in seconds; prepare, when given, runs untimed before
// each run.
inline double BestSeconds(const std::function<void()>& run, int runs,
                          const std::function<void()>& prepare = nullptr)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, SecondsSince(start));
    }
    return best;
}

// Best of several runs, in milliseconds.
inline double BestMs(const std::function<void()>& run, int runs = 5)
{
    return 1000 * BestSeconds(run, runs);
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
    double seconds = 0;
    double peakMiB = 0;
};

// Runs a program once as a whole process, its standard output sent to
// /dev/null: its wall time and peak resident size. Stops the benchmark
// (named by `program`) when the program cannot start or does not exit with 0.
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
    return {seconds, usage.ru_maxrss / 1024.0};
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

} // namespace bench
