// The groups of one DXF entity (or table entry), from its type line up to the
// next 0 group, with lookups by group code. Entity readers, the host's own and
// those added for other entity kinds, take their data from here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "AcGePoint3d.h"
#include "DxfGroupReader.h"

class DxfEntityGroups
{
  public:
    // The entity's type (the value of its 0 group) and the line it starts on.
    std::string_view type() const { return m_type; }
    std::size_t line() const { return m_line; }
    // The handle text (group 5), or empty when the file gives none.
    std::string_view handle() const;

    // The first group with the code, or null.
    const DxfGroup* find(int code) const
    {
        if (code < 0 || code >= kCodes)
            return findUnindexed(code);
        const First& first = m_first[code];
        return first.entity == m_entity ? &groups()[first.index] : nullptr;
    }
    // The value of the first group with the code read as a number, or the
    // default when it is absent; a value that is not a number throws DxfError.
    double real(int code, double absent = 0.0) const;
    long long integer(int code, long long absent = 0) const;
    // An integer that must lie in [low, high]; otherwise DxfError.
    long long integerIn(int code, long long absent, long long low, long long high) const;
    std::string_view text(int code, std::string_view absent = {}) const;
    // The point of groups code, code + 10 and code + 20 (missing ones are 0).
    AcGePoint3d point(int code) const;
    // The extrusion direction (groups 210, 220, 230) of unit length; absent
    // or zero, the default +Z.
    AcGeVector3d extrusion() const;
    // The world point of a point given in the object coordinate system of
    // the extrusion direction, by the arbitrary axis rule of DXF.
    static AcGePoint3d toWorld(const AcGePoint3d& p, const AcGeVector3d& normal);

    // The groups in file order.
    std::span<const DxfGroup> groups() const { return m_kept ? std::span<const DxfGroup>(m_groups) : m_run; }

    // Host side: filled by the drawing reader. The first run of groups is
    // looked at where it lies, not copied; keep() copies it before that place
    // goes, and runs added after it are copied too.
    void start(std::string_view type, std::size_t line);
    void add(std::span<const DxfGroup> run);
    void keep();

  private:
    const DxfGroup* findUnindexed(int code) const;

    // Where the first group of each code stands, so a lookup costs no scan:
    // an entry counts only when it carries the current entity's number.
    struct First
    {
        std::uint32_t entity = 0;
        std::uint32_t index = 0;
    };
    static constexpr int kCodes = 1072; // DXF group codes are 0..1071

    std::string_view m_type;
    std::size_t m_line = 0;
    std::span<const DxfGroup> m_run; // the groups, while not kept
    std::vector<DxfGroup> m_groups;  // the groups, once kept
    bool m_kept = false;
    std::vector<First> m_first = std::vector<First>(kCodes);
    std::uint32_t m_entity = 1;
};
