#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ArxObjectArena.h"

namespace {

TEST(ObjectArenaTest, HandsOutAlignedMemoryThatNeverOverlaps)
{
    struct Case
    {
        std::size_t size;
        std::size_t alignment;
        int every; // asked for in every that many rounds
    };
    // Small and odd sizes, one larger than the first block and one larger
    // than the largest, mixed so that blocks fill up and new ones start.
    const Case cases[] = {{1, 1, 1},        {24, 8, 1}, {160, 16, 1},         {3, 2, 1},
                          {100000, 8, 500}, {88, 8, 1}, {70u << 20, 16, 1000}};
    ArxObjectArena arena;
    struct Piece
    {
        char* at;
        std::size_t size;
    };
    std::vector<Piece> pieces;
    for (int round = 0; round < 2000; ++round)
        for (const Case& c : cases) {
            if (round % c.every != 0)
                continue;
            auto* at = static_cast<char*>(arena.allocate(c.size, c.alignment));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % c.alignment, 0u) << c.size;
            EXPECT_TRUE(arena.holds(at) && arena.holds(at + c.size - 1)) << c.size;
            at[0] = at[c.size - 1] = 1; // writable to its last byte
            pieces.push_back({at, c.size});
        }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.at < b.at; });
    for (std::size_t i = 1; i < pieces.size(); ++i)
        ASSERT_LE(pieces[i - 1].at + pieces[i - 1].size, pieces[i].at);

    int outside = 0;
    EXPECT_FALSE(arena.holds(&outside));
    EXPECT_FALSE(ArxObjectArena().holds(pieces.front().at));
}

} // namespace
