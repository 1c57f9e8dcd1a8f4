#include "ParallelDeflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Large buffers deflated in pieces on several threads: one zlib stream that
// zlib inflates to the very bytes, about as small as a serial stream.
namespace {

constexpr size_t kPiece = ParallelDeflate::kPieceSize;

std::string Serial(const std::string& data)
{
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    EXPECT_EQ(Z_OK,
              compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()), Z_BEST_COMPRESSION));
    out.resize(size);
    return out;
}

std::string Inflated(const std::string& stream, size_t size)
{
    std::string out(size, '\0');
    uLongf got = uLongf(size);
    EXPECT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(out.data()), &got,
                               reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size())));
    out.resize(got);
    return out;
}

// Mesh-like floats: a grid whose rows repeat with small changes, so most
// matches reach back about one row.
std::string GridFloats(size_t bytes)
{
    std::string data(bytes, '\0');
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        const float value = float((i / 4) % 3000) * 0.25f + float(i / 12000);
        std::memcpy(&data[i], &value, 4);
    }
    return data;
}

std::string Noise(size_t bytes)
{
    std::string data(bytes, '\0');
    uint32_t state = 12345;
    for (char& c : data) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    return data;
}

TEST(ParallelDeflate, InflatesToTheSameBytesAtEverySize)
{
    struct Case
    {
        const char* what;
        std::string data;
    };
    // A run of 40,000 bytes repeated: every match crosses a cut, and only a
    // piece primed with the bytes before it can find them.
    std::string period = Noise(40000), repeated;
    while (repeated.size() < 12 * kPiece)
        repeated += period;
    const Case cases[] = {
        {"one byte", "x"},
        {"exactly one piece", GridFloats(kPiece)},
        {"one piece and a byte", GridFloats(kPiece + 1)},
        {"many pieces of floats", GridFloats(40 * kPiece + 123)},
        {"noise (stored blocks)", Noise(5 * kPiece + 7)},
        {"zeros", std::string(9 * kPiece, '\0')},
        {"matches across every cut", repeated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string stream;
        ASSERT_TRUE(ParallelDeflate::Compress(c.data.data(), c.data.size(), stream));
        ASSERT_GE(stream.size(), 6u);
        EXPECT_EQ("\x78\xDA", stream.substr(0, 2));
        EXPECT_EQ(c.data, Inflated(stream, c.data.size()));
        const std::string serial = Serial(c.data);
        if (c.data.size() <= kPiece) {
            EXPECT_EQ(serial, stream); // one piece: the serial stream itself
        }
        // Cuts cost a block header each, not the matches across them.
        const size_t pieces = (c.data.size() + kPiece - 1) / kPiece;
        EXPECT_LE(stream.size(), serial.size() + serial.size() / 100 + 128 * pieces);
    }
}

} // namespace
