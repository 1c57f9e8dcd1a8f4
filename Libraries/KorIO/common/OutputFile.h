// A file being written as a stdio stream through the platform's replacement
// file: nothing reaches the target until Finish succeeds, and a failure
// leaves an older file as it was and no partial file behind.
#pragma once

#include "ReplacementFile.h"
#include "mfc.h"

class OutputFile
{
  public:
    explicit OutputFile(const CString& path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Null when the file could not be made.
    operator FILE*() const { return m_stream; }
    // Ends writing but leaves the target alone until Finish; false when a
    // write or the close failed.
    bool Close();
    // Puts the file in place of the target; false when a write, the close or
    // the replacement failed.
    bool Finish();

  private:
    ReplacementFile m_file;
    FILE* m_stream;
};
