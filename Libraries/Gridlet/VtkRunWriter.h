// Work cut into runs, done on worker threads. Write: a data block encoded
// in runs; workers encode the runs, a few ahead of the file, each into a
// buffer of its own, and the calling thread writes the buffers to the file
// in run order. ForEach: runs in any order, the calling thread helping.
// Without worker threads the calling thread does each run in turn.
#pragma once

#include <cstddef>
#include <functional>

#include "VtkFile.h"

class VtkRunWriter
{
  public:
    // encode(run, at) writes run `run` (0 to runs - 1) at `at`, where there
    // is room for maxRunBytes, and returns the end of what it wrote; it may
    // be called on any thread, for several runs at once. Stops once the
    // file has failed. A failure to encode (std::bad_alloc) is passed on.
    using Encode = std::function<char*(size_t run, char* at)>;
    static void Write(VtkFile& file, size_t runs, size_t maxRunBytes, const Encode& encode);
    // Calls work(run) for runs 0 to runs - 1, several at once. A failure
    // (std::bad_alloc) is passed on once all have stopped.
    static void ForEach(size_t runs, const std::function<void(size_t run)>& work);
};
