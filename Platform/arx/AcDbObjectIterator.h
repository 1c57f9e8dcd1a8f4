// Walks the records of a polyline in order, passing over erased ones. Made by
// a polyline's vertexIterator(); the caller deletes it.
#pragma once

#include <cstddef>
#include <vector>

#include "AcDbObjectId.h"

class AcDbObjectIterator
{
  public:
    // Host side: the ids to walk, in order.
    explicit AcDbObjectIterator(std::vector<AcDbObjectId> ids);

    bool done() const { return m_pos >= m_ids.size(); }
    // The id at the current position; the null id when done.
    AcDbObjectId objectId() const { return done() ? AcDbObjectId::kNull : m_ids[m_pos]; }
    void step();

  private:
    void skipErased();

    std::vector<AcDbObjectId> m_ids;
    std::size_t m_pos = 0;
};
