#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "ON_3fPoint.h"

// A hash of vertex indices keyed by the exact position of each vertex, for
// sharing equal points and finding coincident vertices in O(1) per lookup.
// Each slot holds the position beside the index, so a lookup compares
// positions within the table and touches the caller's vertex array not at
// all: one cache miss per lookup on a table far larger than the cache.
// Indices at or beyond the size of the array passed to a call are never
// returned.
//
// Two positions are equal when their coordinates compare equal as floats:
// -0 equals 0, and a position with a NaN coordinate equals nothing.
class KorVertexHash
{
  public:
    // Prepares room for count vertices in all without rehashing.
    void Reserve(size_t count);
    // Forgets every vertex. The room stays for the next mesh unless it is
    // far larger than what was held, so clearing after each of many small
    // meshes costs no more than filling them.
    void Clear();

    // Index of a held vertex at exactly the position p, or -1.
    int Find(std::span<const ON_3fPoint> vertices, const ON_3fPoint& p) const;

    // Starts loading the slot where p would be, so that a lookup soon after
    // does not wait for memory; a caller with several points to look up
    // prefetches them all first.
    void Prefetch(const ON_3fPoint& p) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[SlotOf(p)]);
    }

    // Adds the vertex at index unless a vertex at the same position is held
    // already; returns the index held for that position (index itself for a
    // new position or one that equals nothing).
    int Insert(std::span<const ON_3fPoint> vertices, int index);

  private:
    struct Slot
    {
        float x = 0, y = 0, z = 0;
        int32_t index = -1; // -1: empty
    };

    // Bits of a coordinate with -0 folded onto 0, so equal values hash alike.
    static uint64_t Bits(float v) { return std::bit_cast<uint32_t>(v + 0.0f); }
    size_t SlotOf(const ON_3fPoint& p) const
    {
        uint64_t h = Bits(p.x) * 0x9E3779B97F4A7C15ull;
        h ^= Bits(p.y) * 0xC2B2AE3D27D4EB4Full;
        h ^= Bits(p.z) * 0x165667B19E3779F9ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return (h ^ (h >> 32)) & (m_slots.size() - 1);
    }
    void Grow(size_t minimumSlots);

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};
