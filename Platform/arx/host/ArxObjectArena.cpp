#include "ArxObjectArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

// Blocks start small, so a small drawing takes little memory, and double up
// to the largest size, so a large one takes few blocks.
constexpr std::size_t kFirstBlock = std::size_t{64} << 10;
constexpr std::size_t kLargestBlock = std::size_t{64} << 20;

} // namespace

ArxObjectArena::~ArxObjectArena()
{
    for (const Block& block : m_blocks)
        munmap(const_cast<char*>(block.start), block.size);
}

void* ArxObjectArena::allocate(std::size_t size, std::size_t alignment)
{
    auto at = reinterpret_cast<std::uintptr_t>(m_next);
    at = (at + alignment - 1) & ~(alignment - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(m_end);
    if (m_next == nullptr || at > end || size > end - at) {
        addBlock(size);
        at = reinterpret_cast<std::uintptr_t>(m_next);
    }
    m_next = reinterpret_cast<char*>(at + size);
    return reinterpret_cast<void*>(at);
}

ArxObjectArena::Block ArxObjectArena::blockOf(const void* p) const
{
    std::lock_guard lock(m_blocksMutex);
    // The newest block first: a reader adds what it has just made.
    const auto found =
        std::find_if(m_blocks.rbegin(), m_blocks.rend(), [p](const Block& block) { return block.holds(p); });
    return found == m_blocks.rend() ? Block{} : *found;
}

void ArxObjectArena::addBlock(std::size_t atLeast)
{
    std::size_t size = m_blocks.empty() ? kFirstBlock : std::min(m_blocks.back().size * 2, kLargestBlock);
    size = std::max(size, (atLeast + kFirstBlock - 1) / kFirstBlock * kFirstBlock);
    std::lock_guard lock(m_blocksMutex);
    m_blocks.reserve(m_blocks.size() + 1);
    // Pages are made as objects fill them, so an unused tail costs nothing.
    void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        throw std::bad_alloc();
    auto* start = static_cast<char*>(map);
    m_blocks.push_back({start, size});
    m_next = start;
    m_end = start + size;
}
