#include "StlReader.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "KorVertexHash.h"
#include "StlAsciiPart.h"
#include "TextPieceReader.h"

namespace {

constexpr size_t kHeaderSize = 80;
constexpr size_t kFacetSize = 50;

// The type detection reads 50-character pieces and 16-character words.
constexpr size_t kScanBuffer = 50;
constexpr size_t kScanWord = 15;

// The least work worth a thread of its own: bytes scanned, facets decoded.
constexpr size_t kScanPart = 4 << 20;
constexpr size_t kDecodePart = 64 * 1024;
// The most threads at work, and the bytes of an ASCII file read as one part.
constexpr size_t kMostThreads = 8;
constexpr size_t kAsciiPart = 1 << 20;
// Facet lines ahead of the one being added whose vertex table slots are loaded.
constexpr size_t kPrefetchLines = 8;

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
    return (p[0] | 0x20) == 'f' && (p[1] | 0x20) == 'a' && (p[2] | 0x20) == 'c' && (p[3] | 0x20) == 'e' &&
           (p[4] | 0x20) == 't';
}

// Sixteen bytes, compared all at once; a comparison gives -1 where it holds.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Mask16 = signed char __attribute__((vector_size(16)));

Bytes16 Load16(const char* p)
{
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Where each of 16 positions from p starts "fa" in any case (the byte with
// bit 5 set gives the lower case letter, and only the two cases do).
Mask16 FaStarts(const char* p)
{
    return ((Load16(p) | 0x20) == 'f') & ((Load16(p + 1) | 0x20) == 'a');
}

// Whether "facet" stands anywhere in any case, in one pass over the bytes.
// A word is a run of bytes without blanks, and dropping the CR of a CR LF
// never joins two runs, so content without this run cannot hold the word.
// Thirty-two positions are tried at once for "fa", which binary data seldom
// holds, and only a block that has it is looked at closely: a binary file,
// which the detection must read to its end, is passed at memory speed.
bool ContainsFacet(const char* data, size_t size)
{
    if (size < 5)
        return false;
    const char* last = data + size - 5; // the last place the word can start
    const char* p = data;
    for (; p + 31 <= last; p += 32) {
        const Mask16 starts = FaStarts(p) | FaStarts(p + 16);
        uint64_t halves[2];
        std::memcpy(halves, &starts, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        for (int k = 0; k < 32; ++k) {
            if (IsFacetAt(p + k))
                return true;
        }
    }
    for (; p <= last; ++p) {
        if (IsFacetAt(p))
            return true;
    }
    return false;
}

// Runs work(begin, end) over [0, count), split among a few threads when
// there is enough to do: the first touch of fresh memory (the kernel clears
// each page) costs more than reading the file, and it goes as fast as the
// cores do it.
template <class Work> void InParts(size_t count, size_t minimumPart, const Work& work)
{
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

// The start of part i of an ASCII file: just after the first line end at
// or after i parts' worth of bytes, where any reading starts a new piece.
size_t PartBegin(std::string_view bytes, size_t i)
{
    if (i == 0)
        return 0;
    const size_t from = std::min(bytes.size(), i * kAsciiPart) - 1;
    const auto* lf = static_cast<const char*>(std::memchr(bytes.data() + from, '\n', bytes.size() - from));
    return lf ? size_t(lf - bytes.data()) + 1 : bytes.size();
}

// The solids of an ASCII file as they are read. After "endsolid" the solid
// moves into the array instead of being copied; it comes back only if more
// facets follow without a new "solid" line (they then join it, as they
// always have). The vertex table keeps the solid's vertices until the next
// "solid" line.
struct AsciiSolids
{
    ON_ClassArray<ON_Mesh>& meshes;
    ON_Mesh solid;
    KorVertexHash shared;
    size_t toReserve; // vertices the table is sized for when the first solid begins
    bool solidInArray = false;
    size_t faces = 0;
};

// Sizes the vertex table for the whole file when the first solid (or, in a
// file without a "solid" line, the first facet) begins. Sized earlier, the
// table would be dropped by the "solid" line that clears it, and would then
// grow by doubling.
void ReserveOnce(AsciiSolids& s)
{
    if (s.toReserve > 0) {
        s.shared.Reserve(s.toReserve);
        s.toReserve = 0;
    }
}

// Adds a triangle whose corners share the vertices held at their exact
// positions, except that a triangle never uses one vertex twice.
void AddFacet(ON_Mesh& mesh, KorVertexHash& shared, const float* xyz)
{
    const ON_3fPoint corners[3] = {
        {xyz[0], xyz[1], xyz[2]}, {xyz[3], xyz[4], xyz[5]}, {xyz[6], xyz[7], xyz[8]}};
    int vi[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        const int index = mesh.m_V.Count();
        mesh.m_V.Append(corners[i]);
        const int held = shared.Insert({mesh.m_V.Array(), size_t(index) + 1}, index);
        if (held != index && std::find(vi, vi + i, held) == vi + i) {
            mesh.m_V.Remove();
            vi[i] = held;
        } else {
            vi[i] = index;
        }
    }
    mesh.m_F.Append(ON_MeshFace{{vi[0], vi[1], vi[2], vi[2]}});
}

// Ends the solid at an "endsolid" line whose piece ends consumed bytes into
// the file; false when the meshes would hold more faces than the bytes read
// can give.
bool EndSolid(AsciiSolids& s, size_t consumed)
{
    const ON_Mesh& closed = s.solidInArray ? *s.meshes.Last() : s.solid;
    if (!s.solidInArray && !s.solid.IsValid())
        return true;
    s.faces += size_t(closed.FaceCount());
    if (s.faces > consumed / kBytesPerFace + 1)
        return false;
    if (s.solidInArray)
        s.meshes.Append(closed);
    else
        StlReader::MoveFacets(s.solid, s.meshes.AppendNew());
    s.solidInArray = true;
    return true;
}

// Adds the lines of a part that ends at end, from the one at resume where
// the reading of the whole file stands outside a facet; resume becomes
// where that reading goes on. A part whose reading never met that line is
// read again from there. False as EndSolid gives.
bool AddPart(AsciiSolids& s, std::string_view bytes, const StlAsciiPart& read, size_t end, size_t& resume)
{
    if (resume >= end)
        return true; // the part lies within a facet begun earlier
    const StlAsciiPart* part = &read;
    StlAsciiPart again;
    size_t first = resume == read.Begin() ? 0 : read.LineAt(resume);
    if (resume != read.Begin() && first == read.Lines().size()) {
        again.Read(bytes, resume, end);
        part = &again;
        first = 0;
    }
    const std::vector<StlAsciiPart::Line>& lines = part->Lines();
    for (size_t i = first; i < lines.size(); ++i) {
        // The table slots of a facet a few lines on start loading now: the
        // table is far larger than the cache.
        if (i + kPrefetchLines < lines.size() &&
            lines[i + kPrefetchLines].kind == StlAsciiPart::Kind::Facet) {
            const float* xyz = part->Corners(lines[i + kPrefetchLines].value);
            for (int k = 0; k < 9; k += 3)
                s.shared.Prefetch(ON_3fPoint(xyz[k], xyz[k + 1], xyz[k + 2]));
        }
        const StlAsciiPart::Line& line = lines[i];
        switch (line.kind) {
        case StlAsciiPart::Kind::Solid:
            s.solid.Destroy();
            s.shared.Clear();
            ReserveOnce(s);
            s.solidInArray = false;
            break;
        case StlAsciiPart::Kind::EndSolid:
            if (!EndSolid(s, line.offset + line.value))
                return false;
            break;
        case StlAsciiPart::Kind::Facet:
            if (s.solidInArray) {
                s.solid = *s.meshes.Last();
                s.solidInArray = false;
            }
            ReserveOnce(s);
            AddFacet(s.solid, s.shared, part->Corners(line.value));
            break;
        case StlAsciiPart::Kind::BadFacet:
            break;
        }
    }
    resume = part->Stop();
    return true;
}

} // namespace

bool StlReader::IsAscii(std::string_view bytes)
{
    // A first pass looks for the word at memory speed; the pieces are
    // worked out only when it occurs. Parts overlap by four bytes, as the
    // word may straddle two.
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
    // Parts of the file are read on helper threads, a few ahead of the one
    // whose facets this thread adds to the meshes in file order.
    AsciiSolids solids{meshes, {}, {}, bytes.size() / kBytesPerSharedVertex};
    const size_t count = std::max<size_t>(1, (bytes.size() + kAsciiPart - 1) / kAsciiPart);
    std::vector<size_t> begins(count + 1, bytes.size());
    for (size_t i = 0; i < count; ++i)
        begins[i] = PartBegin(bytes, i);
    std::vector<StlAsciiPart> parts(count);
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t window = 4 * std::min(cores, kMostThreads);
    std::mutex mutex;
    std::condition_variable partRead, roomFree; // this thread waits for the one, helpers for the other
    std::vector<char> ready(count, 0);
    size_t next = 0, added = 0;
    bool stop = false;
    std::exception_ptr error;
    const auto readParts = [&] {
        for (;;) {
            size_t i = 0;
            {
                std::unique_lock lock(mutex);
                roomFree.wait(lock, [&] { return stop || next >= count || next < added + window; });
                if (stop || next >= count)
                    return;
                i = next++;
            }
            try {
                parts[i].Read(bytes, begins[i], begins[i + 1]);
            } catch (...) {
                std::lock_guard lock(mutex);
                error = std::current_exception();
                stop = true;
                partRead.notify_one();
                return;
            }
            std::lock_guard lock(mutex);
            ready[i] = 1;
            partRead.notify_one();
        }
    };
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < std::min({cores, kMostThreads, count}); ++i) {
        try {
            helpers.emplace_back(readParts);
        } catch (...) {
            break; // fewer threads: this one reads the parts when none can
        }
    }
    const auto stopHelpers = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        roomFree.notify_all();
        for (std::thread& helper : helpers)
            helper.join();
    };
    bool read = true;
    size_t resume = 0;
    try {
        for (size_t i = 0; read && i < count; ++i) {
            if (helpers.empty()) {
                parts[i].Read(bytes, begins[i], begins[i + 1]);
            } else {
                std::unique_lock lock(mutex);
                partRead.wait(lock, [&] { return ready[i] || stop; });
                if (!ready[i])
                    break;
            }
            read = AddPart(solids, bytes, parts[i], begins[i + 1], resume);
            parts[i] = StlAsciiPart(); // its lines are done with
            std::lock_guard lock(mutex);
            ++added;
            roomFree.notify_one();
        }
    } catch (...) {
        stopHelpers();
        throw;
    }
    stopHelpers();
    if (error)
        std::rethrow_exception(error);
    return read;
}

void StlReader::MoveFacets(ON_Mesh& from, ON_Mesh& to)
{
    to.Destroy();
    std::swap(from.m_V, to.m_V);
    std::swap(from.m_F, to.m_F);
    from.Destroy();
}
