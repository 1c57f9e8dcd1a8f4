// An entity of a kind the host does not model (a text paragraph, a
// dimension, an image, ...), kept as its drawing file gave it so that the
// drawing is written back whole: its DXF type and its own groups in file
// order. Handle, owner, layer, linetype, colour and paper space are the
// entity's as for any other; references to objects the host does not keep
// (reactors, extension dictionaries) and extended data are left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AcDbEntity.h"
#include "DxfEntityGroups.h"

class ArxKeptEntity : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(ArxKeptEntity)
    ARX_DECLARE_CLONE(ArxKeptEntity)

  public:
    struct Group
    {
        int code;
        std::string value;
    };

    // Takes the groups of an entity as read, less those the host keeps
    // as properties of every entity.
    explicit ArxKeptEntity(const DxfEntityGroups& entity);

    const std::string& type() const { return m_type; }
    const std::vector<Group>& groups() const { return m_groups; }

  private:
    ArxKeptEntity(const ArxKeptEntity&) = default;

    std::string m_type;
    std::vector<Group> m_groups;
};
