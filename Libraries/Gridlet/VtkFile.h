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
    explicit VtkFile(std::string targetPath);
    VtkFile(const VtkFile&) = delete;
    VtkFile& operator=(const VtkFile&) = delete;

    // Creates the temporary file; false (with ErrorText) when it cannot be made.
    bool Open();

    // Appends text to the output.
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
