/*
 * Thin virtual wrappers over open, fsync and rename, with System returning one shared instance
 * that makes the real calls.
 */
#include "FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int FileCalls::Open(const char* path, int flags, unsigned mode)
{
    return ::open(path, flags, mode);
}

int FileCalls::Sync(int fd)
{
    return ::fsync(fd);
}

int FileCalls::Rename(const char* from, const char* to)
{
    return std::rename(from, to);
}

FileCalls& FileCalls::System()
{
    static FileCalls calls;
    return calls;
}
