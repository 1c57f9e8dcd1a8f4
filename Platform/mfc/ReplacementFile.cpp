#include "ReplacementFile.h"

#include "Utf8.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links followed before the target is taken as a loop, as the kernel does.
constexpr int kMaxLinks = 40;
// Bytes of the target's name kept in the new file's name, so that a target
// name near the length limit still gets one.
constexpr size_t kNameBytesKept = 200;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RandomSuffix(std::mt19937_64& random)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    uint64_t bits = random();
    for (int i = 0; i < 8; ++i, bits /= 36)
        suffix += digits[bits % 36];
    return suffix;
}

} // namespace

ReplacementFile::ReplacementFile(std::string target, FileCalls& calls)
    : m_calls(calls), m_target(std::move(target))
{
}

ReplacementFile::ReplacementFile(const wchar_t* target, FileCalls& calls)
    : m_calls(calls), m_target(target ? Utf8::Encode(target) : std::string())
{
}

ReplacementFile::~ReplacementFile()
{
    Discard();
}

bool ReplacementFile::Open()
{
    if (m_fd >= 0 || m_error)
        return m_fd >= 0;
    // No name, or one the system would cut short at a NUL.
    if (m_target.empty() || m_target.find('\0') != std::string::npos) {
        Fail(m_target.empty() ? ENOENT : EINVAL);
        return false;
    }
    if (!Resolve())
        return false;
    return m_exists && !S_ISREG(m_mode) ? OpenDirect() : OpenBeside();
}

// Follows links at the target to the file they name, which need not exist yet.
bool ReplacementFile::Resolve()
{
    m_resolved = m_target;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info;
        if (lstat(m_resolved.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                Fail(errno);
                return false;
            }
            m_exists = false;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            if (S_ISDIR(info.st_mode)) {
                Fail(EISDIR);
                return false;
            }
            // A file the user may not write is refused, as open() would;
            // the effective ids decide, as they do for open().
            if (S_ISREG(info.st_mode) && faccessat(AT_FDCWD, m_resolved.c_str(), W_OK, AT_EACCESS) != 0) {
                Fail(errno);
                return false;
            }
            m_exists = true;
            m_mode = info.st_mode;
            m_owner = info.st_uid;
            m_group = info.st_gid;
            return true;
        }
        if (!MayFollow(m_resolved, info.st_uid)) {
            Fail(EACCES);
            return false;
        }
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX), '\0');
        const ssize_t length = readlink(m_resolved.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<size_t>(length) > link.size()) {
            Fail(length < 0 ? errno : EIO);
            return false;
        }
        link.resize(static_cast<size_t>(length));
        m_resolved = link.front() == '/' ? link : FolderOf(m_resolved) + link;
    }
    Fail(ELOOP);
    return false;
}

// The kernel's rule for links in a sticky, world-writable folder such as
// /tmp: follow only a link of this user or of the folder's owner, so that a
// link planted there by someone else never redirects the write.
bool ReplacementFile::MayFollow(const std::string& link, unsigned linkOwner)
{
    if (linkOwner == geteuid())
        return true;
    const std::string folder = FolderOf(link);
    struct stat info;
    if (stat(folder.empty() ? "." : folder.c_str(), &info) != 0)
        return false;
    const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
    return !shared || info.st_uid == linkOwner;
}

// A device or FIFO: written in place. A FIFO nobody reads fails at once
// rather than blocking.
bool ReplacementFile::OpenDirect()
{
    m_fd = m_calls.Open(m_resolved.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0);
    if (m_fd < 0) {
        Fail(errno);
        return false;
    }
    const int flags = fcntl(m_fd, F_GETFL);
    if (flags < 0 || fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    return true;
}

bool ReplacementFile::OpenBeside()
{
    std::random_device seed;
    std::mt19937_64 random((uint64_t(seed()) << 32) ^ seed() ^ uint64_t(getpid()));
    const std::string stem = FolderOf(m_resolved) + "." + NameOf(m_resolved).substr(0, kNameBytesKept) + ".";
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string name = stem + RandomSuffix(random) + "~";
        // Mode 0666 so a new target gets the usual permissions under the umask.
        m_fd = m_calls.Open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = std::move(name);
            break;
        }
        if (errno != EEXIST) {
            Fail(errno);
            return false;
        }
    }
    if (m_fd < 0) {
        Fail(EEXIST);
        return false;
    }
    if (m_exists) {
        // Owner and group are kept where the system lets us; the permission
        // bits always, but never a set-id or sticky bit: new content must not
        // run with the rights the old one was given.
        if (fchown(m_fd, m_owner, m_group) != 0)
            errno = 0;
        if (fchmod(m_fd, m_mode & 0777) != 0) {
            Fail(errno);
            Discard();
            return false;
        }
    }
    return true;
}

FILE* ReplacementFile::Stream()
{
    if (!m_stream && m_fd >= 0) {
        m_stream = fdopen(m_fd, "w");
        if (!m_stream)
            Fail(errno);
    }
    return m_stream;
}

bool ReplacementFile::Write(const void* data, size_t size)
{
    if (m_fd < 0 || m_error)
        return false;
    if (m_stream)
        return std::fwrite(data, 1, size, m_stream) == size || (Fail(errno), false);
    const char* from = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(m_fd, from, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            Fail(written < 0 ? errno : ENOSPC);
            return false;
        }
        from += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool ReplacementFile::Close(bool sync)
{
    if (m_fd < 0) {
        Fail(EBADF);
        return false;
    }
    if (m_stream && (std::fflush(m_stream) != 0 || std::ferror(m_stream)))
        Fail(errno);
    if (sync && !m_error && m_temporary.size() && m_calls.Sync(m_fd) != 0)
        Fail(errno);
    const int closed = m_stream ? std::fclose(m_stream) : ::close(m_fd);
    if (closed != 0)
        Fail(errno);
    m_stream = nullptr;
    m_fd = -1;
    if (m_error) {
        Discard();
        return false;
    }
    m_closed = true;
    return true;
}

bool ReplacementFile::Commit(bool sync)
{
    if (!m_closed && !Close(sync))
        return false;
    m_closed = false;
    if (!m_temporary.empty() && m_calls.Rename(m_temporary.c_str(), m_resolved.c_str()) != 0) {
        Fail(errno);
        Discard();
        return false;
    }
    m_temporary.clear();
    return true;
}

void ReplacementFile::Discard()
{
    if (m_stream)
        std::fclose(m_stream);
    else if (m_fd >= 0)
        ::close(m_fd);
    m_stream = nullptr;
    m_fd = -1;
    m_closed = false;
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

void ReplacementFile::Fail(int error)
{
    if (!m_error)
        m_error = error ? error : EIO;
}
