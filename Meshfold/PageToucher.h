// Touches the fresh pages of a large block on a helper thread, a little ahead
// of the caller, which fills the block from its start. The first touch of a
// page costs a fault; taken on the helper, the faults overlap the caller's
// own work instead of adding to it. The block is handled in chunks: the
// helper touches (writes zeros to) a chunk only before the caller has
// reached it, and the caller waits for a chunk the helper is touching, so
// neither ever writes where the other does.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

class PageToucher
{
  public:
    // block: raw memory the caller has not written yet and will write from
    // its start. Too small a block, or no thread to be had, gets no helper.
    PageToucher(void* block, std::size_t bytes);
    // Stops the helper; what it has not touched is left as it was.
    ~PageToucher();
    PageToucher(const PageToucher&) = delete;
    PageToucher& operator=(const PageToucher&) = delete;

    // Call before writing anywhere below end (within the block).
    void Reach(const void* end)
    {
        if (static_cast<const char*>(end) > m_callerEnd)
            Enter(static_cast<const char*>(end));
    }

  private:
    // Chunks are touched whole; the helper keeps at most kLead of them ahead.
    static constexpr std::size_t kChunk = std::size_t{2} << 20;
    static constexpr std::ptrdiff_t kLead = 2;
    static constexpr std::ptrdiff_t kIdle = -1;

    void Enter(const char* end);
    void Touch();

    char* m_block;
    std::size_t m_bytes;
    const char* m_callerEnd;                        // the end of the chunks the caller has entered
    std::atomic<std::ptrdiff_t> m_callerChunk{0};   // the last chunk the caller entered
    std::atomic<std::ptrdiff_t> m_busyChunk{kIdle}; // the chunk the helper is touching
    std::atomic<bool> m_stop{false};
    std::thread m_helper;
};
