/*
 * Converts between binary STL bytes and a flat array of nine floats per triangle (x, y, z of three
 * corners). Parse accepts only a file whose size exactly matches its stored count, and appends the
 * corners while dropping the stored normals and attribute words. Build recomputes each normal from
 * the corners and leaves the header padding and attributes zero.
 */
#include "BinaryStl.h"

#include <cmath>
#include <cstring>

namespace {

constexpr size_t kHeaderSize = 80;
constexpr size_t kFacetSize = 50;

float FloatAt(const uint8_t* p)
{
    uint32_t bits = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint8_t* PutWord(uint8_t* p, uint32_t word)
{
    p[0] = static_cast<uint8_t>(word);
    p[1] = static_cast<uint8_t>(word >> 8);
    p[2] = static_cast<uint8_t>(word >> 16);
    p[3] = static_cast<uint8_t>(word >> 24);
    return p + 4;
}

uint8_t* PutFloat(uint8_t* p, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return PutWord(p, bits);
}

} // namespace

bool BinaryStl::Parse(const std::vector<uint8_t>& bytes, std::vector<float>& triangles)
{
    if (bytes.size() < kHeaderSize + 4)
        return false;
    const uint8_t* p = bytes.data() + kHeaderSize;
    // The count is widened to 64 bits so count * kFacetSize cannot wrap. Count 2 needs exactly 84
    // + 100 = 184 bytes, and any other size is refused.
    const uint64_t count = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    if (bytes.size() != kHeaderSize + 4 + count * kFacetSize)
        return false;
    triangles.reserve(triangles.size() + count * 9);
    p += 4;
    // Offset 12 skips each facet's normal, and the last two of its 50 bytes are never read.
    for (uint64_t i = 0; i < count; ++i, p += kFacetSize)
        for (int k = 0; k < 9; ++k)
            triangles.push_back(FloatAt(p + 12 + 4 * k));
    return true;
}

std::vector<uint8_t> BinaryStl::Build(const std::vector<float>& triangles)
{
    // Floats beyond the last whole group of nine are ignored.
    const size_t count = triangles.size() / 9;
    // The buffer is zero-filled, so the header's padding and each attribute word stay zero without
    // being written.
    std::vector<uint8_t> bytes(kHeaderSize + 4 + count * kFacetSize, 0);
    static const char kHeader[] = "Binary STL written by the Lamellon RP toolkit";
    std::memcpy(bytes.data(), kHeader, sizeof kHeader - 1);
    uint8_t* p = PutWord(bytes.data() + kHeaderSize, static_cast<uint32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const float* v = triangles.data() + 9 * i;
        const double ux = v[3] - v[0], uy = v[4] - v[1], uz = v[5] - v[2];
        const double wx = v[6] - v[0], wy = v[7] - v[1], wz = v[8] - v[2];
        // This is the cross product of the two edges from the first corner, in double. Corners
        // (0,0,0), (1,0,0) and (0,1,0) give (0,0,1).
        double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        // Collinear corners give length 0 and overflowing ones an infinite length; both cases
        // write a zero normal.
        if (length > 0 && std::isfinite(length)) {
            nx /= length;
            ny /= length;
            nz /= length;
        } else {
            nx = ny = nz = 0;
        }
        p = PutFloat(p, static_cast<float>(nx));
        p = PutFloat(p, static_cast<float>(ny));
        p = PutFloat(p, static_cast<float>(nz));
        for (int k = 0; k < 9; ++k)
            p = PutFloat(p, v[k]);
        p += 2; // attribute word, zero
    }
    return bytes;
}
