// A temporary file of one call's own: created empty and exclusively (mode
// 0600, never through a link) in the temporary folder as
// "<prefix>-XXXXXX<suffix>", and removed when this object ends, so runs that
// share the folder never meet each other's files.
#pragma once

#include "CString.h"

class TemporaryFile
{
  public:
    TemporaryFile(const wchar_t* prefix, const wchar_t* suffix);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The file's path; empty when it could not be made (errno set).
    const CString& Path() const { return m_path; }

  private:
    CString m_path;
};
