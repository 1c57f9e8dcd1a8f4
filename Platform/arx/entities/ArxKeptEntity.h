// An entity of a kind the host does not model (a text paragraph, a
// dimension, an image, ...), kept as its drawing file gave it so that the
// drawing is written back whole: its DXF type and its own groups in file
// order (see DxfKeptGroups). Handle, owner, layer, linetype, colour and
// paper space are the entity's as for any other.
#pragma once

#include <string>

#include "AcDbEntity.h"
#include "DxfKeptGroups.h"

class ArxKeptEntity : public AcDbEntity
{
    ARX_DECLARE_MEMBERS(ArxKeptEntity)
    ARX_DECLARE_CLONE(ArxKeptEntity)

  public:
    explicit ArxKeptEntity(const DxfEntityGroups& entity) : m_type(entity.type()), m_groups(entity) {}

    const std::string& type() const { return m_type; }
    const DxfKeptGroups& groups() const { return m_groups; }

  private:
    ArxKeptEntity(const ArxKeptEntity&) = default;

    std::string m_type;
    DxfKeptGroups m_groups;
};
