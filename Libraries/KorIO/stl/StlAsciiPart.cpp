#include "StlAsciiPart.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "TextPieceReader.h"

namespace {

// The reader reads 80-character pieces and 24-character words, as it always has.
constexpr size_t kLineBuffer = 80;
constexpr size_t kLineWord = 23;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal number at the start of text (no sign), rounded to the nearest
// float as from_chars rounds it. Most numbers in STL files have few enough
// digits to be held exactly in a double; scaling by a power of ten then
// errs by an ulp of the double at most (a negative power is multiplied by
// its reciprocal, which is far cheaper than a division). The double has 29
// bits more than a float, so its rounding to float is right unless it lies
// within a few ulps of halfway between two floats; that case, like every
// other, goes to from_chars.
std::from_chars_result ParseUnsignedFloat(const char* first, const char* end, float& value)
{
    const char* p = first;
    uint64_t mantissa = 0;
    int digits = 0, exponent = 0;
    for (; p < end && IsDigit(*p); ++p, ++digits)
        mantissa = mantissa * 10 + uint64_t(*p - '0');
    if (p < end && *p == '.') {
        for (++p; p < end && IsDigit(*p); ++p, ++digits, --exponent)
            mantissa = mantissa * 10 + uint64_t(*p - '0');
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negative = q < end && *q == '-';
        if (q < end && (*q == '-' || *q == '+'))
            ++q;
        if (q < end && IsDigit(*q)) {
            int e = 0;
            for (; q < end && IsDigit(*q); ++q)
                e = e < 10000 ? e * 10 + (*q - '0') : e;
            exponent += negative ? -e : e;
            p = q;
        }
    }
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    static constexpr double kInversePowers[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                                1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                                1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    if (digits == 0 || digits > 15 || exponent < -22 || exponent > 22)
        return std::from_chars(first, end, value);
    double d = double(mantissa);
    d *= exponent < 0 ? kInversePowers[-exponent] : kPowers[exponent];
    const uint64_t halfwayDistance = (std::bit_cast<uint64_t>(d) & 0x1FFFFFFF) - 0x10000000 + 4;
    if (d != 0 && (d < 1.2e-38 || d > 3.4e38 || halfwayDistance <= 8))
        return std::from_chars(first, end, value);
    value = static_cast<float>(d);
    return {p, std::errc()};
}

// One number as scanf's "%f" reads it into a float (decimal forms only),
// after blanks; the number must be finite.
bool ParseFloat(std::string_view& text, float& value)
{
    size_t i = 0;
    while (i < text.size() && TextPieceReader::IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size() || !(IsDigit(text[i]) || text[i] == '.'))
        return false;
    const char* first = text.data() + i;
    const char* end = text.data() + text.size();
    float f = 0;
    auto [ptr, ec] = ParseUnsignedFloat(first, end, f);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a float gives 0 or a subnormal, too large infinity.
        double d = 0;
        auto result = std::from_chars(first, end, d);
        if (result.ec != std::errc())
            return false;
        f = static_cast<float>(d);
        ptr = result.ptr;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(f))
        return false;
    value = negative ? -f : f;
    text.remove_prefix(size_t(ptr - text.data()));
    return true;
}

// A vertex line as "%s %f %f %f" reads it: a word that is not examined, then
// x, y and z.
bool ParseVertex(std::string_view piece, float xyz[3])
{
    // A NUL ends the text for scanf; here every step stops at it too, as it
    // is neither blank nor part of a word or number.
    const std::string_view word = TextPieceReader::FirstWord(piece, piece.size());
    if (word.empty())
        return false;
    piece.remove_prefix(size_t(word.data() + word.size() - piece.data()));
    for (int i = 0; i < 3; ++i) {
        if (!ParseFloat(piece, xyz[i]))
            return false;
    }
    return true;
}

// Reads the six lines that follow a "facet" line: "outer loop", three
// vertex lines, "endloop" and "endfacet", without looking at their words.
bool ReadFacetCorners(TextPieceReader& lines, float corners[9])
{
    std::string_view piece;
    bool complete = lines.Next(piece);
    for (int i = 0; i < 3; ++i)
        complete = lines.Next(piece) && ParseVertex(piece, corners + 3 * i) && complete;
    for (int i = 0; i < 2; ++i)
        complete = lines.Next(piece) && complete;
    return complete;
}

} // namespace

void StlAsciiPart::Read(std::string_view bytes, size_t begin, size_t end)
{
    m_lines.clear();
    m_corners.clear();
    m_begin = begin;
    m_stop = bytes.size();
    TextPieceReader lines(bytes.substr(begin), kLineBuffer);
    std::string_view piece;
    uint32_t facets = 0;
    while (lines.Next(piece)) {
        const size_t offset = size_t(piece.data() - bytes.data());
        if (offset >= end) {
            m_stop = offset;
            return;
        }
        const std::string_view word = TextPieceReader::FirstWord(piece, kLineWord);
        if (TextPieceReader::IsKeyword(word, "solid")) {
            m_lines.push_back({offset, 0, Kind::Solid});
        } else if (TextPieceReader::IsKeyword(word, "endsolid") || TextPieceReader::IsKeyword(word, "end")) {
            m_lines.push_back({offset, uint32_t(piece.size()), Kind::EndSolid});
        } else if (TextPieceReader::IsKeyword(word, "facet")) {
            float corners[9];
            if (ReadFacetCorners(lines, corners)) {
                m_lines.push_back({offset, facets++, Kind::Facet});
                m_corners.insert(m_corners.end(), corners, corners + 9);
            } else {
                m_lines.push_back({offset, 0, Kind::BadFacet});
            }
        }
    }
}

size_t StlAsciiPart::LineAt(size_t offset) const
{
    const auto at = std::lower_bound(m_lines.begin(), m_lines.end(), offset,
                                     [](const Line& line, size_t value) { return line.offset < value; });
    return at != m_lines.end() && at->offset == offset ? size_t(at - m_lines.begin()) : m_lines.size();
}
