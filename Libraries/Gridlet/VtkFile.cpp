#include "VtkFile.h"

#include <cstring>

namespace {

constexpr size_t kBufferSize = size_t(1) << 20;
// Pieces this large go to the file directly: copying them through the
// buffer would save no system call worth its cost.
constexpr size_t kLargePiece = size_t(1) << 16;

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
    if (text.size() >= kLargePiece) {
        Flush(); // what is buffered goes first
        m_file.Write(text.data(), text.size());
        return;
    }
    if (size_t(m_bufferEnd - m_cursor) < text.size())
        Flush();
    std::memcpy(m_cursor, text.data(), text.size());
    m_cursor += text.size();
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
