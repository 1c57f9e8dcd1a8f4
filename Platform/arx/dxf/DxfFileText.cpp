#include "DxfFileText.h"

#include <cerrno>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "InputFile.h"

namespace {

// Pages are given back in steps of this many bytes, well behind the reader.
constexpr std::size_t kReleaseStep = 16u << 20;

} // namespace

DxfFileText::~DxfFileText()
{
    if (m_data)
        munmap(const_cast<char*>(m_data), m_size);
}

bool DxfFileText::open(const std::string& path, std::string& error)
{
    // Only a regular file: a folder, FIFO or device is refused at once.
    const int fd = InputFile::OpenDescriptor(path);
    if (fd < 0) {
        const char* reason = errno == EISDIR   ? ": it is a folder"
                             : errno == EINVAL ? ": it is not a regular file"
                                               : "";
        error = "cannot open \"" + path + "\"" + reason;
        return false;
    }
    struct stat info;
    bool ok = fstat(fd, &info) == 0;
    if (ok && info.st_size > 0) {
        void* map = mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ok = map != MAP_FAILED;
        if (ok) {
            m_data = static_cast<const char*>(map);
            m_size = std::size_t(info.st_size);
            madvise(map, m_size, MADV_SEQUENTIAL);
        }
    }
    close(fd);
    if (!ok)
        error = "cannot read \"" + path + "\"";
    return ok;
}

void DxfFileText::passed(std::size_t offset)
{
    std::unique_lock lock(m_releasing, std::try_to_lock);
    if (!lock || !m_data || offset < m_released + 2 * kReleaseStep)
        return;
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t upTo = (offset - kReleaseStep) / page * page;
    madvise(const_cast<char*>(m_data) + m_released, upTo - m_released, MADV_DONTNEED);
    m_released = upTo;
}
