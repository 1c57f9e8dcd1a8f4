// Reads an ASCII DXF text as a stream of groups: a code line followed by a
// value line (see DxfGroup).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "DxfError.h"
#include "DxfGroup.h"
#include "DxfGroupScanner.h"

class DxfGroupReader
{
  public:
    // The text must outlive the reader and the groups it hands out. It is
    // split into groups in windows of windowSize bytes by that many worker
    // threads (0: none). A window size of 0 leaves both to the reader: a
    // large text is split on worker threads ahead of the reader. The
    // finisher, if any, works on the groups of each window on those threads.
    explicit DxfGroupReader(std::string_view text, std::size_t windowSize = 0, unsigned threads = 0,
                            DxfGroupScanner::Finisher* finisher = nullptr);

    // The next group, or false at the end of the text. Comments (999) are
    // passed over. A code line without a value line, or a code that is not a
    // number, throws DxfError.
    bool next(DxfGroup& group)
    {
        if (m_window && m_index < m_window->groups.size()) {
            group = m_window->groups[m_index++];
            return true;
        }
        return nextWindow(group);
    }

    // The group last read is handed out again by the next call to next().
    void pushBack() { --m_index; }

    // The groups from the next one up to the next 0 group or the end of the
    // groups at hand, taken as read. They stay where they are until the
    // reader moves on (loadMore).
    std::span<const DxfGroup> takeRun()
    {
        if (!m_window)
            return {};
        const std::vector<DxfGroup>& groups = m_window->groups;
        const std::size_t from = m_index;
        while (m_index < groups.size() && groups[m_index].code != 0)
            ++m_index;
        return {groups.data() + from, m_index - from};
    }
    // What the finisher made of the entity whose 0 group is the next group,
    // or null.
    const DxfMadeEntity* madeNext()
    {
        if (!m_window)
            return nullptr;
        if (m_index == m_window->groups.size() && m_window->stop == DxfGroupScanner::Stop::More)
            loadMore(); // the next group starts the next window
        if (!m_window)
            return nullptr;
        const std::vector<DxfMadeEntity>& made = m_window->made;
        while (m_made < made.size() && made[m_made].start < m_index)
            ++m_made;
        return m_made < made.size() && made[m_made].start == m_index ? &made[m_made] : nullptr;
    }
    // Takes the groups of that made entity as read, its 0 group and those up
    // to the next 0 group.
    void skip(const DxfMadeEntity& made) { m_index = made.end; }

    // True when every group at hand is read (the next ones are not at hand yet).
    bool runOut() const { return !m_window || m_index == m_window->groups.size(); }
    // Once the groups at hand are read, brings the next ones; false at the
    // end of the text. A fault in the text throws DxfError.
    bool loadMore();

    // Once next() or loadMore() has found the end of the text: the line
    // after its last one, for complaints about a missing end.
    std::size_t line() const { return m_lineAfter; }

  private:
    // next() once the groups of the current window are all handed out.
    bool nextWindow(DxfGroup& group);

    DxfGroupScanner m_scanner;
    const DxfGroupScanner::Window* m_window = nullptr;
    std::size_t m_index = 0;     // the next group of m_window
    std::size_t m_made = 0;      // the first made entity of m_window not passed
    std::size_t m_lineAfter = 1; // once the end is found
};
