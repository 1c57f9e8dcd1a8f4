// A multiline style: which caps and joints a multiline shows, and its
// elements (offset from the multiline's centre and colour index). One read
// from a drawing file keeps its name and groups, to be written back.
#pragma once

#include <string>
#include <vector>

#include "AcDbObject.h"
#include "DxfKeptGroups.h"

class AcDbMlineStyle : public AcDbObject
{
    ARX_DECLARE_MEMBERS(AcDbMlineStyle)

  public:
    // Flags (as drawing files give them).
    static constexpr int kFill = 1;
    static constexpr int kShowMiters = 2;
    static constexpr int kStartSquareCap = 16;
    static constexpr int kStartInnerArcs = 32;
    static constexpr int kStartRoundCap = 64;
    static constexpr int kEndSquareCap = 256;
    static constexpr int kEndInnerArcs = 512;
    static constexpr int kEndRoundCap = 1024;

    AcDbMlineStyle() = default;

    int flags() const { return m_flags; }
    Acad::ErrorStatus setFlags(int flags) { return setMember(m_flags, flags); }
    int numElements() const { return static_cast<int>(m_offsets.size()); }
    double elementOffset(int i) const { return m_offsets[static_cast<std::size_t>(i)]; }
    int elementColorIndex(int i) const { return m_colors[static_cast<std::size_t>(i)]; }
    Acad::ErrorStatus addElement(double offset, int colorIndex);

    // Host side: the name and the groups as read.
    const std::wstring& name() const { return m_name; }
    const DxfKeptGroups& keptGroups() const { return m_kept; }
    Acad::ErrorStatus keepAsRead(std::wstring name, DxfKeptGroups groups);

  private:
    std::wstring m_name;
    DxfKeptGroups m_kept;
    int m_flags = 0;
    std::vector<double> m_offsets;
    std::vector<int> m_colors;
};
