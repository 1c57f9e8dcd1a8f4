// A file read through a large buffer for readers that scan its bytes in place: the bytes from the reader's
// position on stay in the buffer at each refill, and the buffer grows when they nearly fill it. Can also
// stand over text already in memory, which is then all there is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

class FileReadBuffer
{
  public:
    explicit FileReadBuffer(FILE* file);
    explicit FileReadBuffer(std::string_view text);

    const char* Data() const { return m_data; }
    // The reader's position and the end of the bytes held, as indexes into Data().
    size_t Pos() const { return m_pos; }
    size_t End() const { return m_end; }
    void SetPos(size_t pos) { m_pos = pos; }
    // True once the file has no more bytes to give.
    bool AtEnd() const { return m_atEnd; }
    // Bytes of the file before the reader's position.
    uint64_t Consumed() const { return m_offset + m_pos; }

    // Moves the bytes from Pos() on to the front (Pos() becomes 0) and reads after them until the buffer is
    // full or the file ends; false when nothing more could be read. Data() may change.
    bool Refill();

  private:
    FILE* m_file = nullptr;
    std::vector<char> m_buffer;
    const char* m_data;
    uint64_t m_offset = 0; // file bytes before m_data[0]
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_atEnd = false;
};
