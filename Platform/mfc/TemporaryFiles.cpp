#include "TemporaryFiles.h"

#include "CrtEnvironment.h"
#include "Utf8.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsPrivateFolder(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 077) == 0;
}

// A folder made for this process alone, removed when the process ends. It
// is empty by then, as every temporary file is removed on every path; a
// forked child that exits leaves it to the process that made it.
struct ProcessFolder
{
    std::string path;
    pid_t owner = 0;
    ~ProcessFolder()
    {
        if (!path.empty() && owner == getpid())
            rmdir(path.c_str());
    }
};

// /tmp/kor-<uid>, or a fresh private folder of this process when that name
// is taken by something that is not this user's private folder.
std::string PrivateFolder()
{
    static std::mutex mutex;
    static std::string cached;
    static ProcessFolder fresh;
    std::lock_guard lock(mutex);
    if (!cached.empty() && IsPrivateFolder(cached))
        return cached;
    std::string path = "/tmp/kor-" + std::to_string(geteuid());
    if (mkdir(path.c_str(), 0700) == 0 || IsPrivateFolder(path)) {
        if (IsPrivateFolder(path))
            return cached = path;
    }
    std::string pattern = path + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    fresh.path = pattern;
    fresh.owner = getpid();
    return cached = pattern;
}

} // namespace

CString TemporaryFiles::Folder()
{
    for (const wchar_t* name : {L"temp", L"TEMP", L"TMPDIR"}) {
        const wchar_t* value = _wgetenv(name);
        if (value && *value)
            return CString(value);
    }
    return CString(Utf8::Decode(PrivateFolder(), Utf8::Invalid::Escape));
}

CString TemporaryFiles::PathOf(const wchar_t* name)
{
    CString folder = Folder();
    if (!folder.IsEmpty() && folder.Right(1) != L"/")
        folder += L'/';
    return folder + name;
}

FILE* TemporaryFiles::Create(const wchar_t* path, bool binary)
{
    if (!path || !*path) {
        errno = EINVAL;
        return nullptr;
    }
    std::string bytes = Utf8::Encode(path);
    int fd = ::open(bytes.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    struct stat info;
    errno = EPERM;
    // Emptied only after the checks, so a planted hard link is never truncated.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1 ||
        fchmod(fd, 0600) != 0 || ftruncate(fd, 0) != 0) {
        int error = errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    FILE* file = fdopen(fd, binary ? "wb" : "w");
    if (!file)
        ::close(fd);
    return file;
}
