#include "StlReader.h"

#include <atomic>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>
#include <sys/mman.h>

#include "KorMesh.h"
#include "KorVertexHash.h"
#include "TextPieceReader.h"

namespace {

constexpr size_t kHeaderSize = 80;
constexpr size_t kFacetSize = 50;

// The type detection reads 50-character pieces and 16-character words; the
// ASCII reader 80-character pieces and 24-character words.
constexpr size_t kScanBuffer = 50;
constexpr size_t kScanWord = 15;
constexpr size_t kLineBuffer = 80;
constexpr size_t kLineWord = 23;

// The least work worth a thread of its own: bytes scanned, facets decoded.
constexpr size_t kScanPart = 4 << 20;
constexpr size_t kDecodePart = 64 * 1024;

// The most faces the ASCII reader gives for the bytes it has read.
constexpr size_t kBytesPerFace = 8;
// The vertex table of an ASCII solid starts with room for a vertex per this
// many bytes of the file: a closed mesh has about one vertex for two facets
// of some 200 to 250 bytes each.
constexpr size_t kBytesPerSharedVertex = 400;

uint32_t Le32(const char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    return v;
}

// Bits of a float that ON_IsValidFloat refuses (infinite, NaN) all have
// the top exponent; the unset value is refused too.
bool IsInvalidFloat(uint32_t bits)
{
    return (bits & 0x7F800000u) == 0x7F800000u || bits == std::bit_cast<uint32_t>(ON_UNSET_FLOAT);
}

bool IsFacetAt(const char* p)
{
    return (p[1] | 0x20) == 'a' && (p[2] | 0x20) == 'c' && (p[3] | 0x20) == 'e' && (p[4] | 0x20) == 't';
}

// Whether "facet" stands anywhere in any case. A word is a run of bytes
// without blanks, and dropping the CR of a CR LF never joins two runs, so
// content without this run cannot hold the word: binary files, which the
// detection must read to their end, are mostly passed at memchr speed.
bool ContainsFacet(const char* data, size_t size)
{
    if (size < 5)
        return false;
    const char* last = data + size - 5;
    for (const char first : {'f', 'F'}) {
        const char* p = data;
        while (p <= last) {
            p = static_cast<const char*>(std::memchr(p, first, size_t(last - p) + 1));
            if (!p)
                break;
            if (IsFacetAt(p))
                return true;
            ++p;
        }
    }
    return false;
}

// Runs work(begin, end) over [0, count), split among a few threads when
// there is enough to do: the first touch of fresh memory (the kernel clears
// each page) costs more than reading the file, and it goes as fast as the
// cores do it.
template <class Work> void InParts(size_t count, size_t minimumPart, const Work& work)
{
    constexpr size_t kMostThreads = 8;
    const size_t threads = std::min(
        {size_t(std::max(1u, std::thread::hardware_concurrency())), kMostThreads, count / minimumPart});
    if (threads <= 1) {
        work(size_t(0), count);
        return;
    }
    const size_t part = (count + threads - 1) / threads;
    std::vector<std::thread> helpers;
    size_t done = part;
    for (; done < count; done += part) {
        try {
            helpers.emplace_back(work, done, std::min(count, done + part));
        } catch (...) {
            break; // no more threads: the rest is done here
        }
    }
    work(size_t(0), part);
    if (done < count)
        work(done, count);
    for (std::thread& helper : helpers)
        helper.join();
}

// Asks for huge pages over the whole 2 MiB pages of a large block that is
// about to be filled: far fewer page faults than one per 4 KiB page.
void AdviseHugePages(void* block, size_t bytes)
{
    constexpr uintptr_t kHuge = 2u << 20;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kHuge - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal number at the start of text (no sign), rounded to the nearest
// float as from_chars rounds it. Most numbers in STL files have few enough
// digits to be computed exactly in double arithmetic; the rounding to float
// is then exact too unless the double lies exactly halfway between two
// floats, which, like every other case, goes to from_chars.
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
    if (digits == 0 || digits > 15 || exponent < -22 || exponent > 22)
        return std::from_chars(first, end, value);
    double d = double(mantissa);
    d = exponent < 0 ? d / kPowers[-exponent] : d * kPowers[exponent];
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    if (d != 0 && (d < 1.2e-38 || d > 3.4e38 || (bits & 0x1FFFFFFF) == 0x10000000))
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
bool ParseVertex(std::string_view piece, ON_3dPoint& point)
{
    // A NUL ends the text for scanf; here every step stops at it too, as it
    // is neither blank nor part of a word or number.
    const std::string_view word = TextPieceReader::FirstWord(piece, piece.size());
    if (word.empty())
        return false;
    piece.remove_prefix(size_t(word.data() + word.size() - piece.data()));
    float xyz[3];
    for (float& c : xyz) {
        if (!ParseFloat(piece, c))
            return false;
    }
    point = ON_3dPoint(xyz[0], xyz[1], xyz[2]);
    return true;
}

// Reads the six lines that follow a "facet" line: "outer loop", three
// vertex lines, "endloop" and "endfacet", without looking at their words.
bool ReadFacetCorners(TextPieceReader& lines, ON_3dPoint corners[3])
{
    std::string_view piece;
    bool complete = lines.Next(piece);
    for (int i = 0; i < 3; ++i)
        complete = lines.Next(piece) && ParseVertex(piece, corners[i]) && complete;
    for (int i = 0; i < 2; ++i)
        complete = lines.Next(piece) && complete;
    return complete;
}

} // namespace

bool StlReader::IsAscii(std::string_view bytes)
{
    // A first pass looks for the letters at memory speed; the pieces are
    // worked out only when they occur. Parts overlap by four bytes, as the
    // letters may straddle two.
    std::atomic<bool> found = false;
    InParts(bytes.size(), kScanPart, [&](size_t begin, size_t end) {
        const size_t size = std::min(bytes.size(), end + 4) - begin;
        if (ContainsFacet(bytes.data() + begin, size))
            found = true;
    });
    if (!found)
        return false;
    TextPieceReader pieces(bytes, kScanBuffer);
    std::string_view piece;
    while (pieces.Next(piece)) {
        if (TextPieceReader::IsKeyword(TextPieceReader::FirstWord(piece, kScanWord), "facet"))
            return true;
    }
    return false;
}

bool StlReader::ReadBinary(std::string_view bytes, ON_Mesh& mesh)
{
    mesh.Destroy();
    if (bytes.size() < kHeaderSize + 4)
        return false;
    const int32_t declared = static_cast<int32_t>(Le32(bytes.data() + kHeaderSize));
    if (declared < 1)
        return false;
    // The facets that the file holds, never more than it declares.
    const size_t held = (bytes.size() - kHeaderSize - 4) / kFacetSize;
    const size_t count = std::min({size_t(declared), size_t(INT_MAX / 3), held});
    if (count == 0)
        return false;
    // The arrays are filled in place by several threads, then handed to the
    // mesh; validity is gathered on the way instead of in a second pass.
    auto* vertices = static_cast<ON_3fPoint*>(std::malloc(3 * count * sizeof(ON_3fPoint)));
    auto* faces = static_cast<ON_MeshFace*>(std::malloc(count * sizeof(ON_MeshFace)));
    mesh.m_V.SetArray(vertices, int(3 * count), int(3 * count));
    mesh.m_F.SetArray(faces, int(count), int(count));
    if (!vertices || !faces)
        throw std::bad_alloc();
    AdviseHugePages(vertices, 3 * count * sizeof(ON_3fPoint));
    AdviseHugePages(faces, count * sizeof(ON_MeshFace));
    std::atomic<bool> invalid = false;
    const char* records = bytes.data() + kHeaderSize + 4;
    InParts(count, kDecodePart, [&](size_t begin, size_t end) {
        bool bad = false;
        for (size_t i = begin; i < end; ++i) {
            const char* corner = records + i * kFacetSize + 12; // after the normal
            uint32_t bits[9];
            for (int k = 0; k < 9; ++k) {
                bits[k] = Le32(corner + 4 * k);
                bad |= IsInvalidFloat(bits[k]);
            }
            for (int k = 0; k < 9; k += 3)
                new (vertices + 3 * i + size_t(k / 3))
                    ON_3fPoint(std::bit_cast<float>(bits[k]), std::bit_cast<float>(bits[k + 1]),
                               std::bit_cast<float>(bits[k + 2]));
            const int first = int(3 * i);
            new (faces + i) ON_MeshFace{{first, first + 1, first + 2, first + 2}};
        }
        if (bad)
            invalid = true;
    });
    return !invalid;
}

bool StlReader::ReadAscii(std::string_view bytes, ON_ClassArray<ON_Mesh>& meshes)
{
    // After "endsolid" the solid moves into the array instead of being
    // copied; it comes back only if more facets follow without a new "solid"
    // line (they then join it, as they always have). The vertex table keeps
    // the solid's vertices until the next "solid" line.
    ON_Mesh solid;
    KorVertexHash shared;
    shared.Reserve(bytes.size() / kBytesPerSharedVertex);
    bool solidInArray = false;
    size_t faces = 0;
    TextPieceReader lines(bytes, kLineBuffer);
    std::string_view piece;
    while (lines.Next(piece)) {
        const std::string_view word = TextPieceReader::FirstWord(piece, kLineWord);
        if (TextPieceReader::IsKeyword(word, "solid")) {
            solid.Destroy();
            shared.Clear();
            solidInArray = false;
        } else if (TextPieceReader::IsKeyword(word, "endsolid") || TextPieceReader::IsKeyword(word, "end")) {
            const ON_Mesh& closed = solidInArray ? *meshes.Last() : solid;
            if (!solidInArray && !solid.IsValid())
                continue;
            faces += size_t(closed.FaceCount());
            if (faces > lines.Consumed() / kBytesPerFace + 1)
                return false;
            if (solidInArray)
                meshes.Append(closed);
            else
                MoveFacets(solid, meshes.AppendNew());
            solidInArray = true;
        } else if (TextPieceReader::IsKeyword(word, "facet")) {
            ON_3dPoint corners[3];
            if (!ReadFacetCorners(lines, corners))
                continue;
            if (solidInArray) {
                solid = *meshes.Last();
                solidInArray = false;
            }
            KorMesh::AddTriangle(solid, shared, corners);
        }
    }
    return true;
}

void StlReader::MoveFacets(ON_Mesh& from, ON_Mesh& to)
{
    to.Destroy();
    std::swap(from.m_V, to.m_V);
    std::swap(from.m_F, to.m_F);
    from.Destroy();
}
