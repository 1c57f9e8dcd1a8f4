/*
 * Reads whole files into memory and writes them through ReplacementFile. Each failure becomes a
 * ToolkitError with a fixed message.
 */
#include "FileBytes.h"

#include "FileDescriptor.h"
#include "InputFile.h"
#include "ReplacementFile.h"
#include "ToolkitError.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const kReadError = "Unable to open source file";
const char* const kWriteError = "Unable to write target file";

} // namespace

std::vector<uint8_t> FileBytes::Read(const std::string& path)
{
    // Only a regular file: a FIFO or device is refused without waiting on it.
    FileDescriptor file(InputFile::OpenDescriptor(path));
    struct stat info;
    if (file.get() < 0 || fstat(file.get(), &info) != 0)
        throw ToolkitError(kReadError);
    std::vector<uint8_t> bytes;
    // st_size only sizes the reservation. The read loop, not the stat result, decides how many
    // bytes come back.
    bytes.reserve(static_cast<size_t>(info.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        // A read interrupted by a signal is retried, not reported.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ToolkitError(kReadError);
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

void FileBytes::Replace(const std::string& path, const std::vector<uint8_t>& bytes)
{
    ReplacementFile file(path);
    // The conditions short-circuit, so Commit runs only after Open and Write both succeed.
    if (!file.Open() || !file.Write(bytes.data(), bytes.size()) || !file.Commit())
        throw ToolkitError(kWriteError);
}
