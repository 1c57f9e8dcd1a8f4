/*
 * The file form starts with a 64 KiB buffer; the text form points Data() at the caller's bytes and
 * is at its end from the start, so Refill never reads for it.
 */
#include "FileReadBuffer.h"

#include <cstring>

namespace {

constexpr size_t kChunk = 64 * 1024;

} // namespace

FileReadBuffer::FileReadBuffer(FILE* file) : m_file(file), m_buffer(kChunk), m_data(m_buffer.data()) {}

FileReadBuffer::FileReadBuffer(std::string_view text) : m_data(text.data()), m_end(text.size()), m_atEnd(true)
{
}

bool FileReadBuffer::Refill()
{
    if (m_atEnd)
        return false;
    const size_t kept = m_end - m_pos;
    std::memmove(m_buffer.data(), m_buffer.data() + m_pos, kept);
    // The dropped bytes are added to the offset so that Consumed() stays a position in the file.
    m_offset += m_pos;
    m_pos = 0;
    m_end = kept;
    // Bytes a reader keeps that nearly fill the buffer (a very long token) make it grow.
    if (m_buffer.size() - m_end < kChunk / 2) {
        // For example 40 KiB kept in a 64 KiB buffer leaves 24 KiB, under 32 KiB, so the buffer
        // grows to 128 KiB; its storage moves, so the data pointer is taken again.
        m_buffer.resize(m_buffer.size() * 2);
        m_data = m_buffer.data();
    }
    size_t read = 0;
    while (m_end < m_buffer.size()) {
        const size_t got = fread(m_buffer.data() + m_end, 1, m_buffer.size() - m_end, m_file);
        if (got == 0) {
            m_atEnd = true;
            break;
        }
        m_end += got;
        read += got;
    }
    // A call that finds the file already exhausted still moves the kept bytes to the front but
    // returns false.
    return read > 0;
}
