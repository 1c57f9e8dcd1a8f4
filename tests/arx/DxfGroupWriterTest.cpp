// DXF groups written through a fixed buffer: the chunks the sink takes join
// to exactly the text of the groups, however values fall across chunk ends,
// and a sink that fails is not called again.
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DxfGroupWriter.h"

namespace {

constexpr std::size_t kChunk = DxfGroupWriter::kChunkBytes;

std::string Group(int code, const std::string& value)
{
    char line[16];
    std::snprintf(line, sizeof line, "%3d\n", code);
    return line + value + "\n";
}

TEST(DxfGroupWriterTest, ChunksJoinToTheTextOfTheGroups)
{
    std::vector<std::string> chunks;
    DxfGroupWriter out([&chunks](std::string_view chunk) {
        chunks.emplace_back(chunk);
        return true;
    });
    std::string expected;
    // Numbers of every kind, and codes of one to four digits, until the
    // groups fill more than one chunk and meet its end at every offset.
    for (int i = 0; expected.size() < kChunk + 200; ++i) {
        const int code = (i * 37) % 1072;
        switch (i % 4) {
        case 0:
            out.integer(code, -i);
            expected += Group(code, std::to_string(-i));
            break;
        case 1:
            out.real(code, i + 0.25);
            expected += Group(code, std::to_string(i) + ".25");
            break;
        case 2:
            out.handle(code, 0xABC00u + static_cast<unsigned>(i));
            expected += Group(code, [i] {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%X", 0xABC00u + static_cast<unsigned>(i));
                return std::string(hex);
            }());
            break;
        default:
            out.text(code, std::string(static_cast<std::size_t>(i % 23), 'x'));
            expected += Group(code, std::string(static_cast<std::size_t>(i % 23), 'x'));
        }
    }
    // Values no reader takes are written as 0.
    out.real(40, std::numeric_limits<double>::infinity());
    out.real(41, std::numeric_limits<double>::quiet_NaN());
    expected += Group(40, "0") + Group(41, "0");
    // A value longer than two chunks, its line ends (at a chunk's end too)
    // made spaces so that it stays one group.
    std::string huge(2 * kChunk + 5, 'v');
    for (std::size_t at : {std::size_t(0), kChunk / 2, kChunk, kChunk + 1, huge.size() - 1})
        huge[at] = at % 2 ? '\r' : '\n';
    out.text(1, huge);
    for (char& c : huge)
        if (c == '\n' || c == '\r')
            c = ' ';
    expected += Group(1, huge);
    out.text(1, std::string_view());
    out.text(8, std::wstring_view(L"Ebene \u00c4"));
    expected += Group(1, "") + Group(8, "Ebene \xc3\x84");
    ASSERT_TRUE(out.flush());

    std::string joined;
    for (const std::string& chunk : chunks) {
        EXPECT_FALSE(chunk.empty());
        EXPECT_LE(chunk.size(), kChunk);
        joined += chunk;
    }
    EXPECT_GE(chunks.size(), 4u);
    EXPECT_EQ(joined, expected);
}

TEST(DxfGroupWriterTest, AFailedSinkIsNotCalledAgain)
{
    int calls = 0;
    DxfGroupWriter out([&calls](std::string_view) { return ++calls < 2; });
    for (int i = 0; i < 300000; ++i)
        out.real(10, i * 1.5);
    out.text(1, std::string(3 * kChunk, 'x'));
    EXPECT_FALSE(out.flush());
    EXPECT_EQ(calls, 2);

    // Without a sink nothing is written.
    DxfGroupWriter counting;
    counting.text(0, "EOF");
    EXPECT_FALSE(counting.flush());
}

} // namespace
