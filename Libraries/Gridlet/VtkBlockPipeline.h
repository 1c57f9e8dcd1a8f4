// Encodes the blocks of a file section on worker threads and hands them to
// the writer in their order, holding only a few finished blocks at a time.
// A block's encoding may depend on nothing but its index, so the bytes come
// out the same whatever the number of threads. The calling thread writes,
// and encodes the next block itself rather than wait when no worker has
// taken it, so a busy machine costs no more than encoding alone.
#pragma once

#include <cstddef>
#include <functional>

#include "VtkBlock.h"

class VtkBlockPipeline
{
  public:
    using Encode = std::function<void(size_t index, VtkBlock& block)>;
    // Takes a finished block; false stops the run (the output has failed).
    using Write = std::function<bool(const VtkBlock& block)>;

    // Encodes blocks 0 to count - 1 and writes each in index order. An
    // exception thrown by encode or write stops the run and is rethrown here.
    static void Run(size_t count, const Encode& encode, const Write& write);
};
