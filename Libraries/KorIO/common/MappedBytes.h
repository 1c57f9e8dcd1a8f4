// The bytes of an open file from its current position to its end, read in
// one go so that a reader can look at them as often as it likes: a regular
// file is mapped, a stream without one (a pipe, a memory stream) is read
// through to its end.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class MappedBytes
{
  public:
    MappedBytes() = default;
    ~MappedBytes();
    MappedBytes(const MappedBytes&) = delete;
    MappedBytes& operator=(const MappedBytes&) = delete;

    // False when the file cannot be read (a folder, an I/O error).
    bool Load(FILE* file);

    std::string_view View() const { return m_view; }

  private:
    void* m_map = nullptr;
    size_t m_mapSize = 0;
    std::string m_read;
    std::string_view m_view;
};
