/*
 * Grows a block's buffer for Room, copying the bytes already written.
 */
#include "VtkBlock.h"

#include <algorithm>
#include <cstring>

void VtkBlock::Grow(size_t n)
{
    // From empty, Room(10) yields 65536 bytes.
    const size_t capacity = std::max(2 * m_capacity, m_size + std::max(n, kMaxRoom));
    std::unique_ptr<char[]> data(new char[capacity]);
    if (m_size)
        std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}
