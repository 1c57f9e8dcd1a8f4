// The live selection sets, each a list of entity ids in the order the
// entities were first selected, named by an ads_name.
#pragma once

#include <map>
#include <vector>

#include "AcDbObjectId.h"
#include "AdsTypes.h"

class ArxSelectionSets
{
  public:
    void create(std::vector<AcDbObjectId> ids, ads_name name);
    // The set of that name, or null when there is none.
    const std::vector<AcDbObjectId>* find(const ads_name name) const;
    bool free(const ads_name name);
    int liveCount() const { return static_cast<int>(m_sets.size()); }
    void clear() { m_sets.clear(); }

  private:
    std::map<Adesk::Int64, std::vector<AcDbObjectId>> m_sets;
    Adesk::Int64 m_lastSerial = 0;
};
