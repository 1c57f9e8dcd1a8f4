#include "TextReadStream.h"

#include "Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace {

// The length of the leading bytes that are ASCII and not CR, eight at a time.
size_t PlainRun(const unsigned char* bytes, size_t count)
{
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        uint64_t cr = word ^ (kOnes * '\r');
        if ((word & kHigh) || ((cr - kOnes) & ~cr & kHigh))
            break;
    }
    while (i < count && bytes[i] < 0x80 && bytes[i] != '\r')
        ++i;
    return i;
}

} // namespace

FILE* TextReadStream::Open(int fd)
{
    auto* stream = new TextReadStream(fd);
    cookie_io_functions_t functions{};
    functions.read = [](void* c, char* buf, size_t size) {
        return static_cast<TextReadStream*>(c)->Read(buf, size);
    };
    functions.seek = [](void* c, off64_t* offset, int whence) {
        return static_cast<TextReadStream*>(c)->Seek(offset, whence);
    };
    functions.close = [](void* c) { return static_cast<TextReadStream*>(c)->Close(); };
    FILE* file = fopencookie(stream, "r", functions);
    if (!file)
        stream->Close();
    return file;
}

// Moves what is left to the front and reads more; false at end of file or error.
bool TextReadStream::Fill()
{
    if (m_eof || m_failed)
        return false;
    std::memmove(m_buffer, m_buffer + m_begin, m_end - m_begin);
    m_end -= m_begin;
    m_begin = 0;
    for (;;) {
        ssize_t got = ::read(m_fd, m_buffer + m_end, kBufferSize - m_end);
        if (got > 0) {
            m_end += static_cast<size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            m_failed = true;
        else
            m_eof = true;
        return false;
    }
}

ssize_t TextReadStream::Read(char* out, size_t size)
{
    size_t written = std::min(size, m_pendingCount);
    std::memcpy(out, m_pending, written);
    std::memmove(m_pending, m_pending + written, m_pendingCount - written);
    m_pendingCount -= written;
    while (written < size) {
        // Keep up to four bytes ahead so a CR LF pair or a UTF-8 sequence
        // split by the read is judged whole.
        if (m_end - m_begin < 4 && !m_eof && !m_failed) {
            Fill();
            if (m_failed && written == 0 && m_begin == m_end)
                return -1;
        }
        if (m_begin == m_end)
            break;
        // Most text needs no translation: copy such runs whole.
        size_t run = PlainRun(m_buffer + m_begin, std::min(m_end - m_begin, size - written));
        if (run > 0) {
            std::memcpy(out + written, m_buffer + m_begin, run);
            written += run;
            m_begin += run;
            continue;
        }
        unsigned char translated[4];
        size_t count = Translate(translated);
        size_t take = std::min(count, size - written);
        std::memcpy(out + written, translated, take);
        written += take;
        std::memcpy(m_pending, translated + take, count - take);
        m_pendingCount = count - take;
    }
    return static_cast<ssize_t>(written);
}

// Translates the next character of the buffer into out; returns its byte count.
size_t TextReadStream::Translate(unsigned char* out)
{
    unsigned char byte = m_buffer[m_begin];
    size_t available = m_end - m_begin;
    if (byte == '\r' && available >= 2 && m_buffer[m_begin + 1] == '\n') {
        out[0] = '\n';
        m_begin += 2;
        return 1;
    }
    if (byte < 0x80) {
        out[0] = byte;
        ++m_begin;
        return 1;
    }
    char32_t code;
    size_t length = Utf8::SequenceLength(m_buffer + m_begin, available, &code);
    if (length > 0) {
        std::memcpy(out, m_buffer + m_begin, length);
        m_begin += length;
        return length;
    }
    // An invalid byte: the UTF-8 form of its Latin-1 character.
    out[0] = static_cast<unsigned char>(0xC0 | (byte >> 6));
    out[1] = static_cast<unsigned char>(0x80 | (byte & 0x3F));
    ++m_begin;
    return 2;
}

int TextReadStream::Seek(off64_t* offset, int whence)
{
    // Only absolute positions and the current position are meaningful;
    // positions are byte offsets in the file, as on Windows.
    off64_t buffered = static_cast<off64_t>(m_end - m_begin);
    if (whence == SEEK_CUR && *offset == 0) {
        // Where reading stands (ftell): report it and keep the state.
        off64_t raw = lseek64(m_fd, 0, SEEK_CUR);
        if (raw < 0)
            return -1;
        *offset = raw - buffered;
        return 0;
    }
    off64_t target;
    if (whence == SEEK_CUR) {
        off64_t raw = lseek64(m_fd, 0, SEEK_CUR);
        if (raw < 0)
            return -1;
        target = raw - buffered + *offset;
    } else {
        target = lseek64(m_fd, *offset, whence);
        if (target < 0)
            return -1;
    }
    if (lseek64(m_fd, target, SEEK_SET) < 0)
        return -1;
    m_begin = m_end = 0;
    m_pendingCount = 0;
    m_eof = m_failed = false;
    *offset = target;
    return 0;
}

int TextReadStream::Close()
{
    int result = ::close(m_fd);
    delete this;
    return result;
}
