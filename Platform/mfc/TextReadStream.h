// A read-only stdio stream over a file that reads as Windows text mode
// does: CR LF arrives as LF (a lone CR stays). Bytes that are not valid
// UTF-8 arrive as the UTF-8 form of their Latin-1 character, so what the
// stream yields is always valid UTF-8 and no line is lost to a stray byte.
#pragma once

#include <cstdio>
#include <sys/types.h>

class TextReadStream
{
  public:
    // Takes ownership of fd; returns nullptr (fd closed) on failure.
    static FILE* Open(int fd);

  private:
    explicit TextReadStream(int fd) : m_fd(fd) {}
    ssize_t Read(char* out, size_t size);
    int Seek(off64_t* offset, int whence);
    int Close();
    bool Fill();
    size_t Translate(unsigned char* out);

    static constexpr size_t kBufferSize = 1 << 16;
    int m_fd;
    unsigned char m_buffer[kBufferSize];
    size_t m_begin = 0; // first byte not yet translated
    size_t m_end = 0;   // end of the bytes read
    bool m_eof = false;
    bool m_failed = false;
    unsigned char m_pending[4] = {}; // translated bytes that did not fit the caller's buffer
    size_t m_pendingCount = 0;
};
