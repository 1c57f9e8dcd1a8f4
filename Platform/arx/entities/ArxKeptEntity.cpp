#include "ArxKeptEntity.h"

#include "DxfDrawingWriter.h"

ARX_DEFINE_MEMBERS(ArxKeptEntity, AcDbEntity, L"")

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

void writeKept(const AcDbEntity& entity, DxfDrawingWriter& w)
{
    for (const ArxKeptEntity::Group& g : static_cast<const ArxKeptEntity&>(entity).groups())
        w.out().text(g.code, g.value);
}

const bool kRegistered = DxfDrawingWriter::registerEntityWriter(ArxKeptEntity::desc(), writeKept);

} // namespace

ArxKeptEntity::ArxKeptEntity(const DxfEntityGroups& entity) : m_type(entity.type())
{
    const std::span<const DxfGroup> groups = entity.groups();
    bool owner = true; // the first 330 before the entity's own subclass names the owner
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const DxfGroup& g = groups[i];
        if (g.code == 102 && g.value.starts_with("{")) {
            // Application groups refer to objects the host does not keep.
            while (i < groups.size() && !(groups[i].code == 102 && groups[i].value == "}"))
                ++i;
            continue;
        }
        if (g.code >= 1000)
            break; // extended data ends the entity
        if (g.code == 100 && g.value != "AcDbEntity")
            owner = false;
        if ((g.code == 330 && owner) || isCommon(g))
            continue;
        m_groups.push_back({g.code, std::string(g.value)});
    }
}
