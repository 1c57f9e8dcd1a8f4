// What every KorIO benchmark does around its work: the best of several
// timed runs, the peak memory of one run, the line that compares KorIO with
// its peer, and the stop of a benchmark whose work failed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// Best of several runs, in milliseconds.
inline double BestMs(const std::function<void()>& run, int runs = 5)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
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

// One line: both times and their ratio (below 1: KorIO is faster).
inline void Report(const char* what, double ours, const char* peerName, double peer)
{
    std::printf("%-16s KorIO %8.1f ms   %s %8.1f ms   ratio %.2f\n", what, ours, peerName, peer, ours / peer);
}

// Stops the benchmark when its work failed.
inline void Require(bool ok, const char* program, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "%s: %s failed\n", program, what);
        std::exit(1);
    }
}

} // namespace bench
