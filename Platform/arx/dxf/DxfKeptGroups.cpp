#include "DxfKeptGroups.h"

#include "DxfGroupWriter.h"

namespace {

// The groups every entity has, which the reader turns into properties.
bool isCommon(const DxfGroup& g)
{
    switch (g.code) {
    case 5:   // handle
    case 6:   // linetype
    case 8:   // layer
    case 62:  // colour
    case 67:  // paper space
    case 420: // true colour
        return true;
    case 100:
        return g.value == "AcDbEntity";
    default:
        return false;
    }
}

} // namespace

DxfKeptGroups::DxfKeptGroups(const DxfEntityGroups& record)
{
    const std::span<const DxfGroup> groups = record.groups();
    bool common = true; // up to the record's own first subclass
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const DxfGroup& g = groups[i];
        if (g.code == 102 && g.value.starts_with("{")) {
            while (i < groups.size() && !(groups[i].code == 102 && groups[i].value == "}"))
                ++i;
            continue;
        }
        if (g.code >= 1000)
            break; // extended data ends the record
        if (g.code == 66)
            continue; // its followers are passed over, so none is announced
        if (g.code == 100 && g.value != "AcDbEntity")
            common = false;
        // Before its own subclass, a 330 names the owner and 6 to 67 are properties.
        if (common && (g.code == 330 || isCommon(g)))
            continue;
        m_groups.push_back({g.code, std::string(g.value)});
    }
}

void DxfKeptGroups::write(DxfGroupWriter& out) const
{
    for (const Group& g : m_groups)
        out.text(g.code, g.value);
}
