// The memory a drawing keeps its objects in when they are made in bulk: large
// blocks cut into objects one after the other, so an object costs no
// allocation of its own, and freed at once when the drawing goes.
#pragma once

#include <cstddef>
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
    // Whether the memory at p was handed out by this arena.
    bool holds(const void* p) const;

  private:
    struct Block
    {
        char* start;
        std::size_t size;
    };

    void addBlock(std::size_t atLeast);

    std::vector<Block> m_blocks;
    char* m_next = nullptr;
    char* m_end = nullptr;
};
