#include "VtkDataEncoder.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "VtkRunWriter.h"

namespace {

// Room for one ASCII line of up to four numbers.
constexpr size_t kLine = 96;

char* PutBigEndian(char* at, uint32_t value)
{
    if constexpr (std::endian::native == std::endian::little)
        value = __builtin_bswap32(value);
    std::memcpy(at, &value, 4);
    return at + 4;
}

char* PutBigEndian(char* at, float value)
{
    return PutBigEndian(at, std::bit_cast<uint32_t>(value));
}

char* PutText(char* at, float value)
{
    return std::to_chars(at, at + 32, value).ptr;
}

char* PutText(char* at, int32_t value)
{
    return std::to_chars(at, at + 16, value).ptr;
}

// A colour byte as legacy VTK's ASCII colours want it: a fraction of 255
// with six decimals ("0.003922"), independent of the C locale.
void PutFraction(char* at, uint8_t byte)
{
    uint32_t micro = (uint32_t(byte) * 1000000u + 127u) / 255u;
    at[0] = char('0' + micro / 1000000u);
    at[1] = '.';
    for (int i = 7; i >= 2; --i, micro /= 10)
        at[i] = char('0' + micro % 10);
}

// Elements (points or cells) per run of a block encoded on threads.
constexpr int64_t kRunElements = int64_t(1) << 14;

// Writes the elements of all meshes, firsts[m] being the number before mesh
// m: put(m, i, at) writes element i of mesh m at `at` in at most maxBytes and
// returns the end. Runs of kRunElements go to the file in order.
template <class Put> void PutRuns(VtkFile& file, const std::vector<int64_t>& firsts, size_t maxBytes, Put put)
{
    const int64_t total = firsts.back();
    const auto runs = size_t((total + kRunElements - 1) / kRunElements);
    VtkRunWriter::Write(file, runs, size_t(kRunElements) * maxBytes, [&](size_t run, char* at) {
        int64_t e = int64_t(run) * kRunElements;
        const int64_t end = std::min(total, e + kRunElements);
        // The mesh that holds element e: the last that starts at or before it.
        auto m = int(std::upper_bound(firsts.begin(), firsts.end(), e) - firsts.begin()) - 1;
        while (e < end) {
            while (firsts[size_t(m) + 1] <= e) // meshes without elements
                ++m;
            const int64_t stop = std::min(end, firsts[size_t(m) + 1]);
            for (auto i = int(e - firsts[size_t(m)]); e < stop; ++i, ++e)
                at = put(m, i, at);
        }
        return at;
    });
}

} // namespace

void VtkDataEncoder::Points(const ON_ClassArray<ON_Mesh>& meshes, const std::vector<int64_t>& firstPoints)
{
    if (m_binary) {
        PutRuns(m_file, firstPoints, 12, [&meshes](int m, int i, char* at) {
            const ON_3fPoint& p = meshes[m].m_V[i];
            return PutBigEndian(PutBigEndian(PutBigEndian(at, p.x), p.y), p.z);
        });
        return;
    }
    PutRuns(m_file, firstPoints, kLine, [&meshes](int m, int i, char* at) {
        const ON_3fPoint& p = meshes[m].m_V[i];
        at = PutText(at, p.x);
        *at++ = ' ';
        at = PutText(at, p.y);
        *at++ = ' ';
        at = PutText(at, p.z);
        *at++ = '\n';
        return at;
    });
}

void VtkDataEncoder::Polygons(const ON_ClassArray<ON_Mesh>& meshes, const std::vector<int64_t>& firstPoints,
                              const std::vector<int64_t>& firstFaces)
{
    if (m_binary) {
        PutRuns(m_file, firstFaces, 20, [&meshes, &firstPoints](int m, int i, char* at) {
            const ON_MeshFace& f = meshes[m].m_F[i];
            const auto firstPoint = int32_t(firstPoints[size_t(m)]);
            const int corners = f.IsTriangle() ? 3 : 4;
            at = PutBigEndian(at, uint32_t(corners));
            for (int k = 0; k < corners; ++k)
                at = PutBigEndian(at, uint32_t(f.vi[k] + firstPoint));
            return at;
        });
        return;
    }
    PutRuns(m_file, firstFaces, kLine, [&meshes, &firstPoints](int m, int i, char* at) {
        const ON_MeshFace& f = meshes[m].m_F[i];
        const auto firstPoint = int32_t(firstPoints[size_t(m)]);
        const int corners = f.IsTriangle() ? 3 : 4;
        *at++ = char('0' + corners);
        for (int k = 0; k < corners; ++k) {
            *at++ = ' ';
            at = PutText(at, f.vi[k] + firstPoint);
        }
        *at++ = '\n';
        return at;
    });
}

void VtkDataEncoder::Colours(const std::vector<Rgb>& colours, const std::vector<int64_t>& firstFaces)
{
    if (m_binary) {
        PutRuns(m_file, firstFaces, 3, [&colours](int m, int, char* at) {
            std::memcpy(at, colours[size_t(m)].data(), 3);
            return at + 3;
        });
        return;
    }
    // Each mesh's line is formatted once, then copied for each of its cells.
    using Line = std::array<char, 27>;
    std::vector<Line> lines(colours.size());
    for (size_t m = 0; m < colours.size(); ++m)
        for (size_t c = 0; c < 3; ++c) {
            PutFraction(lines[m].data() + 9 * c, colours[m][c]);
            lines[m][9 * c + 8] = c < 2 ? ' ' : '\n';
        }
    PutRuns(m_file, firstFaces, sizeof(Line), [&lines](int m, int, char* at) {
        std::memcpy(at, lines[size_t(m)].data(), sizeof(Line));
        return at + sizeof(Line);
    });
}

void VtkDataEncoder::MeshIndices(const std::vector<int64_t>& firstFaces)
{
    if (m_binary) {
        PutRuns(m_file, firstFaces, 4, [](int m, int, char* at) { return PutBigEndian(at, uint32_t(m)); });
        return;
    }
    PutRuns(m_file, firstFaces, 12, [](int m, int, char* at) {
        at = PutText(at, int32_t(m));
        *at++ = '\n';
        return at;
    });
}

void VtkDataEncoder::EndBlock()
{
    if (m_binary)
        m_file.Put("\n");
}
