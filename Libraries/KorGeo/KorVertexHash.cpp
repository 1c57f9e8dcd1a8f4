/*
 * Implements an open-addressing table with linear probing over a power-of-two array of slots, kept
 * at most three quarters full. Insert and Find both walk from SlotOf(p) until they reach an empty
 * slot or a slot with an equal position. No single slot is ever removed, so those walks never skip
 * a held entry. Grow rehashes from the stored positions alone, and Clear either empties the slots
 * in place or frees an oversized array.
 */
#include "KorVertexHash.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

bool HasNaN(const ON_3fPoint& p)
{
    return std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z);
}

// The smallest table and the most slots a cleared table keeps per vertex
// it held.
constexpr size_t kMinimumSlots = 64;
constexpr size_t kKeptSlotsPerVertex = 16;

} // namespace

void KorVertexHash::Reserve(size_t count)
{
    // Keeps the load at three quarters or below. For 100 vertices the test 400 > slots * 3 holds
    // below 134 slots, so Grow(134) yields 256 slots.
    if (count * 4 > m_slots.size() * 3)
        Grow(count * 4 / 3 + 1);
}

void KorVertexHash::Clear()
{
    // Uses m_count before it is reset. With 64 vertices held or fewer, up to 1024 slots are kept
    // and any more are freed; the test is strictly greater, so exactly 1024 slots stay.
    if (m_slots.size() > kKeptSlotsPerVertex * std::max(m_count, kMinimumSlots))
        std::vector<Slot>().swap(m_slots);
    else if (m_count > 0)
        m_slots.assign(m_slots.size(), Slot{});
    m_count = 0;
}

int KorVertexHash::Find(std::span<const ON_3fPoint> vertices, const ON_3fPoint& p) const
{
    if (m_slots.empty() || HasNaN(p))
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t s = SlotOf(p);; s = (s + 1) & mask) {
        const Slot& slot = m_slots[s];
        if (slot.index < 0)
            return -1;
        // A stored index past the end of the array passed in, as after the mesh shrank, is
        // reported as absent.
        if (slot.x == p.x && slot.y == p.y && slot.z == p.z)
            return size_t(slot.index) < vertices.size() ? slot.index : -1;
    }
}

int KorVertexHash::Insert(std::span<const ON_3fPoint> vertices, int index)
{
    const ON_3fPoint& p = vertices[index];
    // A NaN position is never stored, so it never matches itself later.
    if (HasNaN(p))
        return index;
    if ((m_count + 1) * 4 > m_slots.size() * 3)
        Grow(m_slots.empty() ? kMinimumSlots : m_slots.size() * 2);
    const size_t mask = m_slots.size() - 1;
    size_t s = SlotOf(p);
    for (;; s = (s + 1) & mask) {
        Slot& slot = m_slots[s];
        if (slot.index < 0)
            break;
        if (slot.x == p.x && slot.y == p.y && slot.z == p.z) {
            // An index the array no longer holds gives way to the new one.
            if (size_t(slot.index) >= vertices.size())
                slot.index = index;
            return slot.index;
        }
    }
    m_slots[s] = Slot{p.x, p.y, p.z, index};
    ++m_count;
    return index;
}

// Rehashes into at least minimumSlots slots (a power of two), from the
// positions the slots hold.
void KorVertexHash::Grow(size_t minimumSlots)
{
    // bit_ceil rounds up to a power of two so that masking with size - 1 works; 64 slots is the
    // floor.
    std::vector<Slot> old(std::bit_ceil(std::max(minimumSlots, kMinimumSlots)));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.index < 0)
            continue;
        size_t s = SlotOf(ON_3fPoint(slot.x, slot.y, slot.z));
        while (m_slots[s].index >= 0)
            s = (s + 1) & mask;
        m_slots[s] = slot;
    }
}
