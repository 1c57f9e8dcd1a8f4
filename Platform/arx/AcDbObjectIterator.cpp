/*
 * Walks a list of ids, skipping erased ones both at construction and after each step.
 */
#include "AcDbObjectIterator.h"

AcDbObjectIterator::AcDbObjectIterator(std::vector<AcDbObjectId> ids) : m_ids(std::move(ids))
{
    skipErased();
}

void AcDbObjectIterator::step()
{
    // Stepping when done does nothing, so the position never passes the end.
    if (done())
        return;
    ++m_pos;
    skipErased();
}

void AcDbObjectIterator::skipErased()
{
    while (!done() && m_ids[m_pos].isErased())
        ++m_pos;
}
