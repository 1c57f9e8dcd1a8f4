// A file made for writing in text mode, closed on every path. Finishing it
// tells whether everything reached the disk; when not, the partly written
// file is removed (a device such as /dev/full stays where it is).
#pragma once

#include "FilePointer.h"
#include "mfc.h"

class OutputFile
{
  public:
    explicit OutputFile(const CString& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Null when the file could not be made.
    operator FILE*() const { return m_file; }
    // Closes the file; false when a write or the close failed.
    bool Finish();

  private:
    CString m_path;
    FilePointer m_file;
};
