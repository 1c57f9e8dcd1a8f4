#include "VtkDataEncoder.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "ON_Mesh.h"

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

// Writes count elements, put(at, i) writing element i at `at` in at most
// maxBytes and returning the end; elements go out in blocks of buffer room.
template <class Put> void PutEach(VtkFile& file, int count, size_t maxBytes, Put put)
{
    const int batch = int(VtkFile::kMaxRoom / maxBytes);
    for (int first = 0; first < count; first += batch) {
        const int last = std::min(count, first + batch);
        char* at = file.Room(size_t(last - first) * maxBytes);
        for (int i = first; i < last; ++i)
            at = put(at, i);
        file.Advance(at);
    }
}

} // namespace

void VtkDataEncoder::Points(const ON_Mesh& mesh)
{
    const ON_SimpleArray<ON_3fPoint>& v = mesh.m_V;
    if (m_binary) {
        PutEach(m_file, v.Count(), 12, [&v](char* at, int i) {
            return PutBigEndian(PutBigEndian(PutBigEndian(at, v[i].x), v[i].y), v[i].z);
        });
        return;
    }
    PutEach(m_file, v.Count(), kLine, [&v](char* at, int i) {
        at = PutText(at, v[i].x);
        *at++ = ' ';
        at = PutText(at, v[i].y);
        *at++ = ' ';
        at = PutText(at, v[i].z);
        *at++ = '\n';
        return at;
    });
}

void VtkDataEncoder::Polygons(const ON_Mesh& mesh, int32_t firstPoint)
{
    const ON_SimpleArray<ON_MeshFace>& f = mesh.m_F;
    if (m_binary) {
        PutEach(m_file, f.Count(), 20, [&f, firstPoint](char* at, int i) {
            const int corners = f[i].IsTriangle() ? 3 : 4;
            at = PutBigEndian(at, uint32_t(corners));
            for (int k = 0; k < corners; ++k)
                at = PutBigEndian(at, uint32_t(f[i].vi[k] + firstPoint));
            return at;
        });
        return;
    }
    PutEach(m_file, f.Count(), kLine, [&f, firstPoint](char* at, int i) {
        const int corners = f[i].IsTriangle() ? 3 : 4;
        *at++ = char('0' + corners);
        for (int k = 0; k < corners; ++k) {
            *at++ = ' ';
            at = PutText(at, f[i].vi[k] + firstPoint);
        }
        *at++ = '\n';
        return at;
    });
}

void VtkDataEncoder::Colours(const uint8_t rgb[3], int64_t count)
{
    if (m_binary) {
        RepeatRecord(reinterpret_cast<const char*>(rgb), 3, count);
        return;
    }
    char line[27];
    for (int c = 0; c < 3; ++c) {
        PutFraction(line + 9 * c, rgb[c]);
        line[9 * c + 8] = c < 2 ? ' ' : '\n';
    }
    RepeatRecord(line, sizeof line, count);
}

void VtkDataEncoder::Repeat(int32_t value, int64_t count)
{
    char record[16];
    char* end = m_binary ? PutBigEndian(record, uint32_t(value)) : PutText(record, value);
    if (!m_binary)
        *end++ = '\n';
    RepeatRecord(record, size_t(end - record), count);
}

void VtkDataEncoder::EndBlock()
{
    if (m_binary)
        m_file.Put("\n");
}

void VtkDataEncoder::RepeatRecord(const char* record, size_t size, int64_t count)
{
    const int64_t batch = int64_t(VtkFile::kMaxRoom / size);
    while (count > 0) {
        const int64_t n = std::min(count, batch);
        char* at = m_file.Room(size_t(n) * size);
        for (int64_t i = 0; i < n; ++i, at += size)
            std::memcpy(at, record, size);
        m_file.Advance(at);
        count -= n;
    }
}
