// The bytes of an open file from its current position to its end, read in
// one go so that a reader can look at them as often as it likes: a regular
// file is mapped, a stream without one (a pipe, a memory stream) is read
// through to its end. A mapped file cut short or changed while it is read
// shows in Intact().
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "MappedFile.h"

class MappedBytes
{
  public:
    // False when the file cannot be read (a folder, an I/O error).
    bool Load(FILE* file);

    std::string_view View() const { return m_view; }
    // False when the file changed since Load, so the bytes seen are not its content.
    bool Intact() const { return m_map.Intact(); }

  private:
    MappedFile m_map;
    std::string m_read;
    std::string_view m_view;
};
