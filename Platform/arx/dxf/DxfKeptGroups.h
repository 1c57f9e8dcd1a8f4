// The groups of a DXF record kept as read, to be written back as they came:
// all but those the host keeps as properties of every object (handle, owner,
// layer, linetype, colour, paper space), application groups (such as
// reactors, which name objects the host does not keep), extended data, and
// the flag that announces followers (which are passed over, not kept).
#pragma once

#include <string>
#include <vector>

#include "DxfEntityGroups.h"

class DxfGroupWriter;

class DxfKeptGroups
{
  public:
    struct Group
    {
        int code;
        std::string value;
    };

    DxfKeptGroups() = default;
    explicit DxfKeptGroups(const DxfEntityGroups& record);

    bool empty() const { return m_groups.empty(); }
    const std::vector<Group>& groups() const { return m_groups; }
    void write(DxfGroupWriter& out) const;

  private:
    std::vector<Group> m_groups;
};
