// Walks the records of a polyline in order, passing over erased ones. Made by
// a polyline's vertexIterator(); the caller deletes it.
#pragma once

#include <cstddef>
#include <vector>

#include "AcDbObjectId.h"

class AcDbObjectIterator
{
  public:
    // Host side: objects that joined a database one after another have
    // consecutive indexes there; such a run is its first id and its length.
    struct Run
    {
        AcDbObjectId first;
        Adesk::UInt32 count;
    };

    // Host side: the ids to walk, as runs in order.
    explicit AcDbObjectIterator(std::vector<Run> runs);

    bool done() const { return m_run >= m_runs.size(); }
    // The id at the current position; the null id when done.
    AcDbObjectId objectId() const
    {
        if (done())
            return AcDbObjectId::kNull;
        const AcDbObjectId first = m_runs[m_run].first;
        return AcDbObjectId(first.databaseSerial(), first.index() + m_offset);
    }
    void step();

  private:
    void skipErased();
    // One id on, into the next run at the end of one.
    void advance();

    std::vector<Run> m_runs;
    std::size_t m_run = 0;      // the run of the current position
    Adesk::UInt32 m_offset = 0; // the position within it
};
