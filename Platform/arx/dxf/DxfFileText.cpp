#include "DxfFileText.h"

#include <cerrno>
#include <sys/mman.h>
#include <unistd.h>

#include "InputFile.h"

namespace {

// Pages are given back in steps of this many bytes, well behind the reader.
constexpr std::size_t kReleaseStep = 16u << 20;

} // namespace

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
    const bool ok = m_file.Map(fd);
    close(fd);
    if (ok && !text().empty())
        madvise(const_cast<char*>(text().data()), text().size(), MADV_SEQUENTIAL);
    if (!ok)
        error = "cannot read \"" + path + "\"";
    return ok;
}

void DxfFileText::passed(std::size_t offset)
{
    std::unique_lock lock(m_releasing, std::try_to_lock);
    if (!lock || text().empty() || offset < m_released + 2 * kReleaseStep)
        return;
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t upTo = (offset - kReleaseStep) / page * page;
    madvise(const_cast<char*>(text().data()) + m_released, upTo - m_released, MADV_DONTNEED);
    m_released = upTo;
}
