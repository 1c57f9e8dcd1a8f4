// A piece of a VTK file encoded in memory, to be written out whole later.
// Room and Advance work as on a file: ask for room, write into it, then hand
// over the end of what was written.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

class VtkBlock
{
  public:
    // The largest room asked for at once.
    static constexpr size_t kMaxRoom = size_t(1) << 16;

    // At least n writable bytes at the end of the block.
    char* Room(size_t n)
    {
        if (m_capacity - m_size < n)
            Grow(n);
        return m_data.get() + m_size;
    }
    void Advance(char* end) { m_size = size_t(end - m_data.get()); }
    void Clear() { m_size = 0; }
    std::string_view Text() const { return {m_data.get(), m_size}; }

  private:
    void Grow(size_t n);

    std::unique_ptr<char[]> m_data;
    size_t m_size = 0;
    size_t m_capacity = 0;
};
