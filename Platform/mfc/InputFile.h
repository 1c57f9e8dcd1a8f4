// Opening a file for reading that must be a regular file: a folder, device,
// FIFO or socket is refused at once, without blocking on a FIFO and without
// reading a device that never ends.
#pragma once

#include <cstdio>
#include <string>

class InputFile
{
  public:
    // As _wfopen with a read mode ("r", "rt", "rb"); nullptr with errno set
    // (EINVAL for a file that is not a regular file) otherwise.
    static FILE* Open(const wchar_t* path, const wchar_t* mode);
    // A read-only descriptor of the regular file at path (file-system bytes);
    // -1 with errno set otherwise.
    static int OpenDescriptor(const std::string& path);
};
