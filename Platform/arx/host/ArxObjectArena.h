// The memory a drawing keeps its objects in when they are made in bulk: large
// blocks cut into objects one after the other, so an object costs no
// allocation of its own, and freed at once when the drawing goes. One thread
// allocates in an arena; others may ask at the same time which block holds
// an object.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

class ArxObjectArena
{
  public:
    ArxObjectArena() = default;
    ArxObjectArena(const ArxObjectArena&) = delete;
    ArxObjectArena& operator=(const ArxObjectArena&) = delete;
    ~ArxObjectArena();

    // Room for one object of that size and alignment (at most the
    // alignment of any fundamental type). Throws std::bad_alloc when the
    // system has no memory left.
    void* allocate(std::size_t size, std::size_t alignment);
    struct Block
    {
        const char* start = nullptr;
        std::size_t size = 0;

        bool holds(const void* p) const
        {
            const auto* c = static_cast<const char*>(p);
            return c >= start && c < start + size;
        }
    };

    // The block of this arena that holds the memory at p, or an empty one.
    Block blockOf(const void* p) const;
    // Whether the memory at p was handed out by this arena.
    bool holds(const void* p) const { return blockOf(p).start != nullptr; }

  private:
    void addBlock(std::size_t atLeast);

    mutable std::mutex m_blocksMutex; // guards m_blocks
    std::vector<Block> m_blocks;
    char* m_next = nullptr;
    char* m_end = nullptr;
};
