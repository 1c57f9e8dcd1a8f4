// The text of a drawing file, mapped read-only rather than copied. The
// reader goes through it once, front to back, and gives back the pages it
// has passed, so a large drawing never stays resident whole: a page looked
// at again is read again from the file. A file cut short while it is read
// shows zeros in place of what it lost, and intact() tells.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "MappedFile.h"

class DxfFileText
{
  public:
    // Maps the regular file at path; on failure the error names the file
    // ("cannot open ..." or "cannot read ...").
    bool open(const std::string& path, std::string& error);

    std::string_view text() const { return m_file.Text(); }
    // False when the file changed while it was read (see MappedFile::Intact).
    bool intact() const { return m_file.Intact(); }

    // The reader has passed every byte before offset. Any thread may say
    // so; one that finds another giving pages back leaves it to that one.
    void passed(std::size_t offset);

  private:
    MappedFile m_file;
    std::mutex m_releasing;
    std::size_t m_released = 0; // bytes given back from the start, guarded by m_releasing
};
