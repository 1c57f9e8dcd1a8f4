#include "VtkFile.h"

#include <cstring>

namespace {

constexpr size_t kBufferSize = size_t(1) << 20;

} // namespace

VtkFile::VtkFile(std::string targetPath) : m_file(std::move(targetPath)) {}

bool VtkFile::Open()
{
    if (!m_file.Open())
        return false;
    m_buffer.reset(new char[kBufferSize]);
    m_cursor = m_buffer.get();
    m_bufferEnd = m_cursor + kBufferSize;
    return true;
}

void VtkFile::Put(std::string_view text)
{
    // A large piece goes out as it is, after what is buffered: copying it
    // through the buffer would save no system call worth its cost.
    if (text.size() >= kMaxRoom) {
        Flush();
        m_file.Write(text.data(), text.size());
        return;
    }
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
    m_file.Write(m_buffer.get(), size_t(m_cursor - m_buffer.get()));
    m_cursor = m_buffer.get();
}

bool VtkFile::Commit()
{
    if (m_buffer)
        Flush();
    return m_file.Commit();
}

std::string VtkFile::ErrorText() const
{
    return m_file.Error() ? std::strerror(m_file.Error()) : std::string();
}
