/*
 * Open checks that the mode only reads, encodes the path as UTF-8, and gets a descriptor from
 * OpenDescriptor, which refuses anything but a regular file. The descriptor is then wrapped as a
 * text stream, or with fdopen when the mode has 'b'.
 */
#include "InputFile.h"

#include "TextReadStream.h"
#include "Utf8.h"

#include <cerrno>
#include <cwchar>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FILE* InputFile::Open(const wchar_t* path, const wchar_t* mode)
{
    // A mode not starting with 'r', or with '+', fails with EINVAL.
    if (!path || !mode || mode[0] != L'r' || std::wcschr(mode, L'+')) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = OpenDescriptor(Utf8::Encode(path));
    if (fd < 0)
        return nullptr;
    if (!std::wcschr(mode, L'b'))
        return TextReadStream::Open(fd);
    FILE* file = fdopen(fd, "r");
    // When fdopen fails the descriptor is closed here, since nothing else owns it.
    if (!file)
        ::close(fd);
    return file;
}

int InputFile::OpenDescriptor(const std::string& path)
{
    // O_NONBLOCK so that opening a FIFO returns at once; cleared afterwards.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    // The error is saved before close, because close may change errno.
    if (error) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}
