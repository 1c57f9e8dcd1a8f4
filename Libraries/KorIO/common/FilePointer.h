// Owns a FILE* opened by the caller and closes it on every path.
#pragma once

#include <cstdio>

class FilePointer
{
  public:
    explicit FilePointer(FILE* file) : m_file(file) {}
    ~FilePointer();
    FilePointer(const FilePointer&) = delete;
    FilePointer& operator=(const FilePointer&) = delete;

    operator FILE*() const { return m_file; }

    // Closes the file now; false when a write to it failed or the close did
    // (a full disk shows only here).
    bool Close();

  private:
    FILE* m_file;
};
