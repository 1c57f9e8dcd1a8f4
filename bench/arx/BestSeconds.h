// The shortest of a few timed runs of a piece of work, in seconds.
#pragma once

#include <algorithm>
#include <chrono>

template <class Work> double BestSeconds(Work work, int runs = 3)
{
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
