/*
 * Facets are serialised into one string buffer that goes to the file once it reaches kFlushSize,
 * and again at End or destruction. Facet sends the normal and each corner through PutLine and Put,
 * which write either little-endian float bits or text, depending on m_binary. The expected order
 * is Begin with the final facet count, then Facet for each facet, then End.
 */
#include "StlWriter.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The first 40 UTF-16 code units of "Binary STL file\nCreated by KorIO
// (Orvane Input Output Library)\n", little-endian.
constexpr char kTitle[] = "Binary STL file\nCreated by KorIO (Orvane";
static_assert(sizeof(kTitle) - 1 == 40);

constexpr size_t kFlushSize = 1 << 20;

// A float as "%f" prints it. Scaled by 10^6 it is still exact in a double
// (24 + 14 significant bits), so rounding to an integer rounds as printf
// does; only very large values take the general path.
char* FormatFixed6(char* out, float value)
{
    // Example: 1.5f scales to 1500000, which gives integer part 1 and fraction 500000, so
    // "1.500000". NaN, infinities and magnitudes from 9e12 up fail the test and take the to_chars
    // path.
    const double scaled = double(value) * 1e6;
    if (!(std::fabs(scaled) < 9e18))
        return std::to_chars(out, out + 64, double(value), std::chars_format::fixed, 6).ptr;
    const uint64_t n = uint64_t(std::nearbyint(std::fabs(scaled)));
    // The sign comes from value, not from n, so -4e-7f rounds to n = 0 yet still prints
    // "-0.000000", as printf does.
    if (std::signbit(value))
        *out++ = '-';
    out = std::to_chars(out, out + 24, n / 1000000).ptr;
    *out++ = '.';
    uint64_t fraction = n % 1000000;
    // The six digits are filled right to left so leading zeros stay: fraction 42 gives "000042".
    for (int i = 5; i >= 0; --i, fraction /= 10)
        out[i] = char('0' + fraction % 10);
    return out + 6;
}

void PutLe32(std::string& out, uint32_t v)
{
    const char bytes[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.append(bytes, 4);
}

} // namespace

StlWriter::StlWriter(FILE* file, bool binary) : m_file(file), m_binary(binary)
{
    // The extra space leaves room for the facet that crosses the flush threshold.
    m_buffer.reserve(kFlushSize + 1024);
}

void StlWriter::Begin(uint32_t facetCount)
{
    if (!m_binary) {
        m_buffer += "solid\n";
        return;
    }
    // Each character followed by a zero byte forms the 80-byte header as UTF-16LE, and the count
    // follows at offset 80.
    for (const char c : std::string_view(kTitle, 40)) {
        m_buffer += c;
        m_buffer += '\0';
    }
    PutLe32(m_buffer, facetCount);
}

void StlWriter::Put(float value)
{
    if (m_binary) {
        PutLe32(m_buffer, std::bit_cast<uint32_t>(value));
        return;
    }
    char text[64];
    m_buffer.append(text, FormatFixed6(text, value));
}

void StlWriter::PutLine(const char* prefix, const ON_3dPoint& p)
{
    if (!m_binary)
        m_buffer += prefix;
    for (int i = 0; i < 3; ++i) {
        if (i && !m_binary)
            m_buffer += ' ';
        Put(static_cast<float>(p[i]));
    }
    if (!m_binary)
        m_buffer += '\n';
}

void StlWriter::Facet(const ON_3dPoint& p1, const ON_3dPoint& p2, const ON_3dPoint& p3)
{
    ON_3dVector normal(0, 0, 0);
    normal.PerpendicularTo(p1, p2, p3);
    PutLine("  facet normal ", ON_3dPoint(normal.x, normal.y, normal.z));
    if (!m_binary)
        m_buffer += "    outer loop\n";
    PutLine("      vertex ", p1);
    PutLine("      vertex ", p2);
    PutLine("      vertex ", p3);
    // The two zero attribute bytes close the 50-byte binary facet: 12 floats of 4 bytes plus 2.
    if (m_binary)
        m_buffer.append(2, '\0');
    else
        m_buffer += "    endloop\n  endfacet\n";
    // A flush is checked only after a whole facet, so a facet is never split across two writes.
    if (m_buffer.size() >= kFlushSize)
        Flush();
}

void StlWriter::End()
{
    if (!m_binary)
        m_buffer += "endsolid\n";
    Flush();
}

void StlWriter::Flush()
{
    if (!m_buffer.empty())
        fwrite(m_buffer.data(), 1, m_buffer.size(), m_file);
    m_buffer.clear();
}
