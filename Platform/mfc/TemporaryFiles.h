// The temporary folder and safe creation of files in it.
#pragma once

#include "CString.h"

#include <cstdio>

class TemporaryFiles
{
  public:
    // The first set of the environment variables "temp", "TEMP" and TMPDIR;
    // otherwise a folder private to the user (mode 0700). Resolved at every
    // call. Empty when no private folder can be made.
    static CString Folder();
    // The folder joined with a file name.
    static CString PathOf(const wchar_t* name);
    // Creates or empties a file for writing without following a symbolic
    // link; mode 0600. An existing file must be a regular file of this user
    // with a single link. nullptr (errno set) otherwise.
    static FILE* Create(const wchar_t* path, bool binary);
};
