/*
 * Runs numbered work items on a few worker threads. In Write, run r is encoded into slot r %
 * slots.size() and may be claimed only while claimed < written + slots.size(), so no slot is
 * reused before the calling thread, writing strictly in run order, has put its earlier run into
 * the file. ForEach hands runs out from an atomic counter to the workers and the calling thread.
 * Both rethrow a run's exception after joining every thread.
 */
#include "VtkRunWriter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kMaxWorkers = 7;

struct Slot
{
    std::unique_ptr<char[]> buffer;
    size_t bytes = 0;
    bool ready = false;
};

// Workers for that many runs: one fewer than the cores, a few at most.
size_t WorkerCount(size_t runs)
{
    // An unknown (0) or single core, or a single run, gives no workers; 8 cores and 100 runs give
    // 7.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::min<size_t>({cores > 1 ? cores - 1 : 0, kMaxWorkers, runs > 1 ? runs : 0});
}

// Starts that many threads running work; a process out of threads gets
// those that started (perhaps none), and the caller does the rest.
template <class Work> std::vector<std::thread> StartWorkers(size_t count, const Work& work)
{
    std::vector<std::thread> threads;
    try {
        for (size_t i = 0; i < count; ++i)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
    }
    return threads;
}

} // namespace

void VtkRunWriter::Write(VtkFile& file, size_t runs, size_t maxRunBytes, const Encode& encode)
{
    const size_t workers = WorkerCount(runs);
    // Two runs per worker are encoded ahead of the file at most.
    std::vector<Slot> slots(std::max<size_t>(2 * workers, 1));
    // Each slot gets a full-size buffer up front; 7 workers mean 14 buffers of maxRunBytes.
    for (Slot& slot : slots)
        slot.buffer.reset(new char[maxRunBytes]);

    std::mutex mutex;
    std::condition_variable claimable; // a slot came free
    std::condition_variable ready;     // a run was encoded
    size_t claimed = 0;                // runs handed to workers
    size_t written = 0;                // runs written to the file
    bool stopping = false;
    std::exception_ptr failure;
    const auto work = [&] {
        // The lock is held except while a run is encoded.
        std::unique_lock lock(mutex);
        for (;;) {
            claimable.wait(lock,
                           [&] { return stopping || claimed >= runs || claimed < written + slots.size(); });
            if (stopping || claimed >= runs)
                return;
            const size_t run = claimed++;
            Slot& slot = slots[run % slots.size()];
            lock.unlock();
            try {
                // Done unlocked: no other thread touches this slot until it is marked ready.
                slot.bytes = size_t(encode(run, slot.buffer.get()) - slot.buffer.get());
            } catch (...) {
                lock.lock();
                // The writing loop then breaks at the first run not ready and rethrows this after
                // the join.
                failure = std::current_exception();
                stopping = true;
                ready.notify_all();
                claimable.notify_all();
                return;
            }
            lock.lock();
            slot.ready = true;
            ready.notify_one();
        }
    };
    std::vector<std::thread> threads = StartWorkers(workers, work);

    for (size_t run = 0; run < runs && !file.Failed(); ++run) {
        Slot& slot = slots[run % slots.size()];
        // Without workers each run is encoded here, and an exception from encode leaves Write
        // directly.
        if (threads.empty()) {
            slot.bytes = size_t(encode(run, slot.buffer.get()) - slot.buffer.get());
        } else {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return slot.ready || stopping; });
            if (!slot.ready)
                break;
        }
        // Put runs unlocked, so workers keep encoding meanwhile.
        file.Put(std::string_view(slot.buffer.get(), slot.bytes));
        std::lock_guard lock(mutex);
        // Freeing the slot raises the claim limit by one, waking one waiting worker.
        slot.ready = false;
        ++written;
        claimable.notify_one();
    }
    {
        std::lock_guard lock(mutex);
        // This releases waiting workers, also after an early break, so the joins can end.
        stopping = true;
    }
    claimable.notify_all();
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

void VtkRunWriter::ForEach(size_t runs, const std::function<void(size_t run)>& work)
{
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::exception_ptr failure;
    const auto take = [&] {
        try {
            // The atomic fetch gives each run to exactly one thread.
            for (size_t run; (run = next++) < runs;)
                work(run);
        } catch (...) {
            next = runs; // the others stop after their current run
            std::lock_guard lock(mutex);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads = StartWorkers(WorkerCount(runs), take);
    // The calling thread takes runs too, and all of them when no worker started.
    take();
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}
