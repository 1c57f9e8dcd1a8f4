#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ON_3fPoint.h"

// A hash of vertex indices keyed by the exact position of each vertex, for
// sharing equal points and finding coincident vertices in O(1) per lookup.
// It holds only indices; positions are read from the caller's vertex array,
// so the array passed to each call must hold every index inserted so far
// (indices at or beyond its size are ignored, never read).
//
// Two positions are equal when their coordinates compare equal as floats:
// -0 equals 0, and a position with a NaN coordinate equals nothing.
class KorVertexHash
{
  public:
    // Prepares room for count vertices in all without rehashing.
    void Reserve(std::span<const ON_3fPoint> vertices, size_t count);
    void Clear();

    // Index of a held vertex at exactly the position p, or -1.
    int Find(std::span<const ON_3fPoint> vertices, const ON_3fPoint& p) const;

    // Adds the vertex at index unless a vertex at the same position is held
    // already; returns the index held for that position (index itself for a
    // new position or one that equals nothing).
    int Insert(std::span<const ON_3fPoint> vertices, int index);

  private:
    size_t Slot(const ON_3fPoint& p) const;
    void Grow(std::span<const ON_3fPoint> vertices, size_t minimumSlots);

    std::vector<int32_t> m_slots; // vertex index, or -1 for an empty slot
    size_t m_count = 0;
};
