// Buffered output to a replacement file for the target file. The target is
// replaced only by Commit, so a failed or abandoned write never leaves a
// partial file at the target, nor damages a file already there.
#pragma once

#include "ReplacementFile.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class VtkFile
{
  public:
    // The largest block that Room hands out at once.
    static constexpr size_t kMaxRoom = size_t(1) << 16;

    explicit VtkFile(std::string targetPath);
    VtkFile(const VtkFile&) = delete;
    VtkFile& operator=(const VtkFile&) = delete;

    // Creates the temporary file; false (with ErrorText) when it cannot be made.
    bool Open();

    // At least n (<= kMaxRoom) writable bytes at the end of the output; write
    // into them, then hand the end of what was written to Advance.
    char* Room(size_t n)
    {
        if (size_t(m_bufferEnd - m_cursor) < n)
            Flush();
        return m_cursor;
    }
    void Advance(char* end) { m_cursor = end; }
    void Put(std::string_view text);

    // True once a write has failed; later output is discarded.
    bool Failed() const { return m_file.Error() != 0; }

    // Writes what is buffered, closes the file and renames it to the target.
    bool Commit();

    // The system's reason for the first failure.
    std::string ErrorText() const;

  private:
    void Flush();

    ReplacementFile m_file;
    std::unique_ptr<char[]> m_buffer;
    char* m_cursor = nullptr;
    char* m_bufferEnd = nullptr;
};
