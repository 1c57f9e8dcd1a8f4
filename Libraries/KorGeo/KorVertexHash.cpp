#include "KorVertexHash.h"

#include <bit>
#include <cmath>

namespace {

bool HasNaN(const ON_3fPoint& p)
{
    return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
}

// Bits of a coordinate with -0 folded onto 0, so equal values hash alike.
uint64_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v + 0.0f);
}

uint64_t Hash(const ON_3fPoint& p)
{
    uint64_t h = Bits(p.x) * 0x9E3779B97F4A7C15ull;
    h ^= Bits(p.y) * 0xC2B2AE3D27D4EB4Full;
    h ^= Bits(p.z) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
}

bool Holds(std::span<const ON_3fPoint> vertices, int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < vertices.size();
}

} // namespace

void KorVertexHash::Reserve(std::span<const ON_3fPoint> vertices, size_t count)
{
    if (count * 2 > m_slots.size())
        Grow(vertices, count * 2);
}

void KorVertexHash::Clear()
{
    m_slots.clear();
    m_count = 0;
}

size_t KorVertexHash::Slot(const ON_3fPoint& p) const
{
    return Hash(p) & (m_slots.size() - 1);
}

int KorVertexHash::Find(std::span<const ON_3fPoint> vertices, const ON_3fPoint& p) const
{
    if (m_slots.empty() || HasNaN(p))
        return -1;
    for (size_t s = Slot(p);; s = (s + 1) & (m_slots.size() - 1)) {
        const int32_t index = m_slots[s];
        if (index < 0)
            return -1;
        if (Holds(vertices, index) && vertices[index] == p)
            return index;
    }
}

int KorVertexHash::Insert(std::span<const ON_3fPoint> vertices, int index)
{
    const ON_3fPoint& p = vertices[index];
    if (HasNaN(p))
        return index;
    if ((m_count + 1) * 2 > m_slots.size())
        Grow(vertices, m_slots.empty() ? 64 : m_slots.size() * 2);
    size_t s = Slot(p);
    for (;; s = (s + 1) & (m_slots.size() - 1)) {
        const int32_t held = m_slots[s];
        if (held < 0)
            break;
        if (Holds(vertices, held) && vertices[held] == p)
            return held;
    }
    m_slots[s] = index;
    ++m_count;
    return index;
}

// Rehashes into at least minimumSlots slots (a power of two). Entries whose
// index lies outside vertices can no longer be placed and are dropped.
void KorVertexHash::Grow(std::span<const ON_3fPoint> vertices, size_t minimumSlots)
{
    std::vector<int32_t> old;
    old.swap(m_slots);
    m_slots.assign(std::bit_ceil(minimumSlots), -1);
    m_count = 0;
    for (const int32_t index : old) {
        if (!Holds(vertices, index))
            continue;
        size_t s = Slot(vertices[index]);
        while (m_slots[s] >= 0)
            s = (s + 1) & (m_slots.size() - 1);
        m_slots[s] = index;
        ++m_count;
    }
}
