/*
 * Walks runs of consecutive ids, skipping erased objects both at construction and after each step.
 */
#include "AcDbObjectIterator.h"

#include <algorithm>

AcDbObjectIterator::AcDbObjectIterator(std::vector<Run> runs) : m_runs(std::move(runs))
{
    // advance moves on only when the offset reaches the count, which a run of zero would never
    // match.
    std::erase_if(m_runs, [](const Run& run) { return run.count == 0; });
    skipErased();
}

void AcDbObjectIterator::step()
{
    if (done())
        return;
    advance();
    skipErased();
}

void AcDbObjectIterator::skipErased()
{
    while (!done() && objectId().isErased())
        advance();
}

void AcDbObjectIterator::advance()
{
    if (++m_offset == m_runs[m_run].count) {
        ++m_run;
        m_offset = 0;
    }
}
