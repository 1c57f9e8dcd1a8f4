// The fuzz input as a file that readers open by path like any other: one
// in-memory file for the whole run, refilled for every input and named
// through /proc.
#pragma once

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "mfc.h"

namespace fuzz {

// The path of a file that holds exactly the input; empty when it cannot be
// made.
inline CString MemoryFile(const uint8_t* data, size_t size)
{
    static const int fd = memfd_create("fuzz-input", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return CString();
    return CString(("/proc/self/fd/" + std::to_string(fd)).c_str());
}

} // namespace fuzz
