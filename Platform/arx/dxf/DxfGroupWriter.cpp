/*
 * Writes DXF groups as a right-aligned code line and a value line into a buffer of kChunkBytes,
 * handing each full buffer to the sink. The first failing sink call, or a sink that tests false,
 * marks the writer failed, after which every write is dropped. Each value method writes its code
 * first through code(), which flushes when fewer than kGroupBytes are left, before a number is
 * formatted up to valueEnd().
 */
#include "DxfGroupWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "Utf8.h"

// A sink that tests false starts failed, with no buffer.
DxfGroupWriter::DxfGroupWriter(Sink sink) : m_sink(std::move(sink)), m_failed(!m_sink)
{
    if (m_sink)
        m_buffer = std::make_unique<char[]>(kChunkBytes);
}

bool DxfGroupWriter::flush()
{
    if (!m_failed && m_used > 0 && !m_sink(std::string_view(m_buffer.get(), m_used)))
        m_failed = true;
    // Emptied even when the sink fails, so later writes reuse the buffer and are dropped by the
    // failed flag.
    m_used = 0;
    return !m_failed;
}

bool DxfGroupWriter::code(int code)
{
    if (m_failed || (m_used + kGroupBytes > kChunkBytes && !flush()))
        return false;
    // Codes right-aligned in three columns, as drawing programs write them.
    char* out = m_buffer.get() + m_used;
    if (code >= 0 && code < 1000) {
        // Every code DXF has, without a conversion.
        out[0] = code < 100 ? ' ' : static_cast<char>('0' + code / 100);
        out[1] = code < 10 ? ' ' : static_cast<char>('0' + code / 10 % 10);
        out[2] = static_cast<char>('0' + code % 10);
        out[3] = '\n';
        m_used += 4;
        return true;
    }
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits);
    // Codes from 1000 on and negative ones: -1 has two characters, so one blank leads it, while
    // 1071 is written in full.
    if (length < 3) {
        std::memset(out, ' ', 3 - length);
        out += 3 - length;
    }
    std::memcpy(out, digits, length);
    out[length] = '\n';
    m_used = static_cast<std::size_t>(out + length + 1 - m_buffer.get());
    return true;
}

void DxfGroupWriter::endValue(char* end)
{
    *end = '\n';
    m_used = static_cast<std::size_t>(end + 1 - m_buffer.get());
}

void DxfGroupWriter::text(int code, std::string_view value)
{
    if (!this->code(code))
        return;
    // A long value goes through the buffer in pieces.
    while (!value.empty()) {
        // A full buffer is flushed before the next piece, which takes the rest of the value or the
        // rest of the buffer, whichever is smaller.
        if (m_used == kChunkBytes && !flush())
            return;
        const std::size_t piece = std::min(value.size(), kChunkBytes - m_used);
        char* out = m_buffer.get() + m_used;
        std::memcpy(out, value.data(), piece);
        // A line end inside a value would split the group.
        for (char* c = out; c != out + piece; ++c)
            if (*c == '\n' || *c == '\r')
                *c = ' ';
        m_used += piece;
        value.remove_prefix(piece);
    }
    // The closing LF needs a byte of its own.
    if (m_used == kChunkBytes && !flush())
        return;
    endValue(m_buffer.get() + m_used);
}

void DxfGroupWriter::text(int code, std::wstring_view value)
{
    if (!m_failed)
        text(code, Utf8::Encode(value));
}

void DxfGroupWriter::integer(int code, long long value)
{
    if (!this->code(code))
        return;
    char* out = m_buffer.get() + m_used;
    endValue(std::to_chars(out, valueEnd(), value).ptr);
}

void DxfGroupWriter::real(int code, double value)
{
    if (!this->code(code))
        return;
    // No DXF reader takes "inf" or "nan": such a value is written as 0.
    if (!std::isfinite(value))
        value = 0.0;
    char* out = m_buffer.get() + m_used;
    endValue(std::to_chars(out, valueEnd(), value).ptr);
}

void DxfGroupWriter::point(int code, const AcGePoint3d& p)
{
    real(code, p.x);
    real(code + 10, p.y);
    real(code + 20, p.z);
}

void DxfGroupWriter::vector(int code, const AcGeVector3d& v)
{
    real(code, v.x);
    real(code + 10, v.y);
    real(code + 20, v.z);
}

void DxfGroupWriter::handle(int code, Adesk::UInt64 value)
{
    if (!this->code(code))
        return;
    char* out = m_buffer.get() + m_used;
    char* const end = std::to_chars(out, valueEnd(), value, 16).ptr;
    // Hexadecimal in capitals: 255 comes out as ff and is written as FF.
    for (char* c = out; c != end; ++c)
        if (*c >= 'a')
            *c = static_cast<char>(*c - 'a' + 'A');
    endValue(end);
}
