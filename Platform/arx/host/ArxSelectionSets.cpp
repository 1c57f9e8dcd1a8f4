#include "ArxSelectionSets.h"

// A set's name is (serial, 0); entity names never have 0 in their second slot.
void ArxSelectionSets::create(std::vector<AcDbObjectId> ids, ads_name name)
{
    name[0] = ++m_lastSerial;
    name[1] = 0;
    m_sets.emplace(name[0], std::move(ids));
}

const std::vector<AcDbObjectId>* ArxSelectionSets::find(const ads_name name) const
{
    if (!name || name[1] != 0)
        return nullptr;
    auto found = m_sets.find(name[0]);
    return found == m_sets.end() ? nullptr : &found->second;
}

bool ArxSelectionSets::free(const ads_name name)
{
    return find(name) && m_sets.erase(name[0]) == 1;
}
