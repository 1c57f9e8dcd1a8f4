#include "VtkBlockPipeline.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr size_t kMaxWorkers = 7;

} // namespace

void VtkBlockPipeline::Run(size_t count, const Encode& encode, const Write& write)
{
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t workers = std::min({count > 0 ? count - 1 : 0, cores - 1, kMaxWorkers});
    // Block i is encoded into slot i % slots.size(), once block
    // i - slots.size() has been written out of it.
    std::vector<VtkBlock> slots(workers + 2);
    std::vector<bool> ready(slots.size(), false);
    std::mutex mutex;
    // Workers wait for a block to take, this thread for a block to write.
    std::condition_variable workable, finished;
    size_t next = 0, written = 0;
    bool stop = false;
    std::exception_ptr failure;

    const auto claimable = [&] { return next < count && next < written + slots.size(); };
    // Encodes block i into its slot, with the lock not held; false when it threw.
    const auto encodeBlock = [&](size_t i) {
        VtkBlock& block = slots[i % slots.size()];
        block.Clear();
        std::exception_ptr thrown;
        try {
            encode(i, block);
        } catch (...) {
            thrown = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        if (thrown && !failure)
            failure = thrown;
        stop = stop || thrown;
        ready[i % slots.size()] = !thrown;
        finished.notify_one();
        if (thrown)
            workable.notify_all();
        return !thrown;
    };
    const auto work = [&] {
        for (;;) {
            size_t i = 0;
            {
                std::unique_lock lock(mutex);
                workable.wait(lock, [&] { return stop || next >= count || claimable(); });
                if (stop || next >= count)
                    return;
                i = next++;
            }
            if (!encodeBlock(i))
                return;
        }
    };
    std::vector<std::jthread> pool;
    pool.reserve(workers);
    try {
        for (size_t t = 0; t < workers; ++t)
            pool.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads: this one encodes whatever the others do not.
    }

    for (;;) {
        size_t mine = count;
        {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] {
                return stop || written >= count || ready[written % slots.size()] || claimable();
            });
            if (stop || written >= count)
                break;
            if (!ready[written % slots.size()])
                mine = next++;
        }
        if (mine < count) {
            encodeBlock(mine);
            continue;
        }
        // The slot is this thread's alone until it is marked free again.
        bool kept = false;
        std::exception_ptr thrown;
        try {
            kept = write(slots[written % slots.size()]);
        } catch (...) {
            thrown = std::current_exception();
        }
        const std::lock_guard lock(mutex);
        if (thrown && !failure)
            failure = thrown;
        ready[written % slots.size()] = false;
        ++written;
        stop = stop || !kept;
        workable.notify_one(); // a slot is free for one more block
    }
    {
        const std::lock_guard lock(mutex);
        stop = true;
        workable.notify_all();
    }
    pool.clear();
    if (failure)
        std::rethrow_exception(failure);
}
