#include "VtkFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kBufferSize = size_t(1) << 20;

// A name beside the target that no other writer uses: the target's name with
// a random suffix, created exclusively.
std::string TempName(const std::string& target, std::mt19937_64& random)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = target + ".tmp-";
    uint64_t bits = random();
    for (int i = 0; i < 8; ++i, bits /= 36)
        name += digits[bits % 36];
    return name;
}

} // namespace

VtkFile::VtkFile(std::string targetPath) : m_target(std::move(targetPath)) {}

VtkFile::~VtkFile()
{
    Discard();
}

bool VtkFile::Open()
{
    // No file name, or one the system would cut short at a NUL.
    if (m_target.empty() || m_target.find('\0') != std::string::npos) {
        Fail(m_target.empty() ? ENOENT : EINVAL);
        return false;
    }
    std::random_device seed;
    std::mt19937_64 random((uint64_t(seed()) << 32) ^ seed() ^ uint64_t(getpid()));
    for (int attempt = 0; attempt < 64 && m_fd < 0; ++attempt) {
        std::string name = TempName(m_target, random);
        // Mode 0666 so the finished file gets the usual permissions under the umask.
        m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            m_tempPath = std::move(name);
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        Fail(errno);
        return false;
    }
    m_buffer.reset(new char[kBufferSize]);
    m_cursor = m_buffer.get();
    m_bufferEnd = m_cursor + kBufferSize;
    return true;
}

void VtkFile::Put(std::string_view text)
{
    while (!text.empty()) {
        size_t n = std::min(text.size(), kMaxRoom);
        char* at = Room(n);
        std::memcpy(at, text.data(), n);
        Advance(at + n);
        text.remove_prefix(n);
    }
}

void VtkFile::Flush()
{
    const char* from = m_buffer.get();
    while (from < m_cursor && !Failed()) {
        ssize_t written = ::write(m_fd, from, size_t(m_cursor - from));
        if (written > 0)
            from += written;
        else if (written == 0)
            Fail(ENOSPC);
        else if (errno != EINTR)
            Fail(errno);
    }
    m_cursor = m_buffer.get();
}

bool VtkFile::Commit()
{
    if (m_fd < 0)
        return false;
    Flush();
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && !Failed())
        Fail(errno);
    if (!Failed() && std::rename(m_tempPath.c_str(), m_target.c_str()) != 0)
        Fail(errno);
    if (Failed()) {
        Discard();
        return false;
    }
    m_tempPath.clear();
    return true;
}

std::string VtkFile::ErrorText() const
{
    return m_errno ? std::strerror(m_errno) : std::string();
}

void VtkFile::Fail(int error)
{
    if (!m_errno)
        m_errno = error ? error : EIO;
}

void VtkFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
}
