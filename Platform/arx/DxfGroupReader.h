// Reads an ASCII DXF text as a stream of groups: a code line followed by a
// value line. Each group keeps the line number of its code, so that every
// complaint about a file can name the place.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

// A malformed file: the message already names the line.
class DxfError : public std::runtime_error
{
  public:
    DxfError(std::size_t line, const std::string& what);
    std::size_t line() const { return m_line; }

  private:
    std::size_t m_line;
};

struct DxfGroup
{
    int code = -1;
    std::string_view value; // without surrounding blanks
    std::size_t line = 0;

    // The value read as a number; a value that is not one throws DxfError.
    double real() const;
    long long integer() const;
    // The value read as a hexadecimal number (handles, true colours).
    unsigned long long hex() const;
    bool is(int c, std::string_view v) const { return code == c && value == v; }
};

class DxfGroupReader
{
  public:
    // The text must outlive the reader and the groups it hands out.
    explicit DxfGroupReader(std::string_view text);

    // The next group, or false at the end of the text. Comments (999) are
    // passed over. A code line without a value line, or a code that is not a
    // number, throws DxfError.
    bool next(DxfGroup& group);

    // The group last read is handed out again by the next call to next().
    void pushBack();

    // The line after the last one read, for complaints about a missing end.
    std::size_t line() const { return m_line + 1; }
    // How far into the text the reader has come.
    std::size_t offset() const { return m_pos; }

  private:
    // The next line without its line end; false at the end of the text.
    bool readLine(std::string_view& line)
    {
        if (m_pos >= m_text.size())
            return false;
        const char* start = m_text.data() + m_pos;
        const char* end = m_text.data() + m_text.size();
        const char* p = lineEnd(start, end);
        line = std::string_view(start, static_cast<std::size_t>(p - start));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_pos = static_cast<std::size_t>(p - m_text.data()) + (p < end ? 1 : 0);
        ++m_line;
        return true;
    }

    // The first LF from p on, or end. Lines of a drawing file are a few bytes
    // long, so eight bytes are tested at a time in a register rather than
    // through a library search that is set up for each line.
    static const char* lineEnd(const char* p, const char* end)
    {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHighs = 0x8080808080808080ull;
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            const std::uint64_t x = word ^ (kOnes * '\n');
            // The lowest high bit set marks the first byte that is a LF.
            if (const std::uint64_t found = (x - kOnes) & ~x & kHighs)
                return p + std::countr_zero(found) / 8;
            p += 8;
        }
        while (p < end && *p != '\n')
            ++p;
        return p;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 0;
    DxfGroup m_last;
    bool m_pushedBack = false;
};
