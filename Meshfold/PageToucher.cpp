#include "PageToucher.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace {

// A block of fewer chunks is not worth a thread.
constexpr std::size_t kLeastChunks = 4;

} // namespace

PageToucher::PageToucher(void* block, std::size_t bytes)
    : m_block(static_cast<char*>(block)), m_bytes(bytes), m_callerEnd(m_block + std::min(bytes, kChunk))
{
    if (bytes / kChunk < kLeastChunks)
        return;
    // A process out of threads fills the block without help.
    try {
        m_helper = std::thread([this] { Touch(); });
    } catch (const std::system_error&) {
    }
}

PageToucher::~PageToucher()
{
    if (!m_helper.joinable())
        return;
    m_stop = true;
    // A change wakes a helper waiting for the caller to move on.
    m_callerChunk.fetch_add(1);
    m_callerChunk.notify_one();
    m_helper.join();
}

void PageToucher::Enter(const char* end)
{
    // The chunk that holds the last byte to be written, and all before it.
    const auto chunk = static_cast<std::ptrdiff_t>((end - 1 - m_block) / std::ptrdiff_t(kChunk));
    m_callerEnd = m_block + std::min(m_bytes, std::size_t(chunk + 1) * kChunk);
    if (!m_helper.joinable())
        return;
    m_callerChunk.store(chunk);
    m_callerChunk.notify_one();
    // The helper may be touching a chunk the caller now enters: wait for it
    // to finish (its writes then come before the caller's).
    for (std::ptrdiff_t busy = m_busyChunk.load(); busy != kIdle && busy <= chunk; busy = m_busyChunk.load())
        m_busyChunk.wait(busy);
}

void PageToucher::Touch()
{
    const auto chunks = static_cast<std::ptrdiff_t>((m_bytes + kChunk - 1) / kChunk);
    for (std::ptrdiff_t next = 1; next < chunks && !m_stop;) {
        const std::ptrdiff_t caller = m_callerChunk.load();
        if (next <= caller) {
            next = caller + 1; // the caller got there first
            continue;
        }
        if (next > caller + kLead) {
            m_callerChunk.wait(caller); // far enough ahead: wait for the caller
            continue;
        }
        // Claim the chunk, then make sure the caller has not entered it
        // meanwhile; if it has, it waits for the claim to be let go.
        m_busyChunk.store(next);
        if (m_callerChunk.load() < next) {
            char* from = m_block + std::size_t(next) * kChunk;
            std::memset(from, 0, std::min(kChunk, m_bytes - std::size_t(next) * kChunk));
            ++next;
        }
        m_busyChunk.store(kIdle);
        m_busyChunk.notify_all();
    }
}
