// A regular file mapped read-only, for readers that look at its bytes in
// place. A mapped page that the file no longer holds (it was cut short while
// it was read) would kill the process with SIGBUS; instead, a handler shared
// by every mapping puts zero bytes in place of the lost pages and marks the
// mapping, so that the reader reads on and then learns from Intact() that
// the file changed under it.
#pragma once

#include <cstddef>
#include <ctime>
#include <string_view>

class MappedFile
{
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps the whole regular file open on fd (a copy of the descriptor is
    // kept, to tell later whether the file changed); with populate, its pages
    // are read at once. False with errno set when it cannot be mapped. An
    // empty file maps to an empty text.
    bool Map(int fd, bool populate = false);

    std::string_view Text() const { return {m_data, m_size}; }

    // False once a page was found missing, or when the file's size or time
    // of change is not what it was when mapped: what was read is not the
    // file's content.
    bool Intact() const;

  private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    int m_fd = -1; // a copy of the caller's
    timespec m_modified{};
    int m_slot = -1; // the mapping's entry in the handler's table
};
