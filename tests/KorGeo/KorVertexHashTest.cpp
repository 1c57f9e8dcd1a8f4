#include "KorVertexHash.h"

#include <span>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Positions match exactly (-0 as 0, NaN never), and an index at or beyond
// the size of the array given is never handed out.
TEST(KorVertexHashTest, FindsExactPositionsWithinTheArrayGiven)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<ON_3fPoint> v = {{0, 0, 0}, {1, 2, 3}, {-0.0f, 0, 1}, {4, 5, 6}, {nan, 0, 0}};
    KorVertexHash hash;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hash.Insert(v, i), i);
    v.push_back({1, 2, 3});
    EXPECT_EQ(hash.Insert(v, 5), 1); // an equal position keeps its first index

    struct Case
    {
        size_t size; // of the array the lookup is given
        ON_3fPoint p;
        int found;
    };
    for (const Case& c : {Case{4, {4, 5, 6}, 3}, Case{3, {4, 5, 6}, -1}, Case{2, {4, 5, 6}, -1},
                          Case{3, {0, 0, 1}, 2}, Case{3, {0, -0.0f, 0}, 0}, Case{6, {1, 2, 3.0001f}, -1},
                          Case{6, {nan, 0, 0}, -1}, Case{0, {0, 0, 0}, -1}}) {
        const std::span<const ON_3fPoint> given(v.data(), c.size);
        EXPECT_EQ(hash.Find(given, c.p), c.found) << c.size << ": " << c.p.x << " " << c.p.y << " " << c.p.z;
    }
}

TEST(KorVertexHashTest, IndexTheArrayNoLongerHoldsGivesWay)
{
    KorVertexHash hash;
    const std::vector<ON_3fPoint> first = {{7, 7, 7}, {8, 8, 8}, {9, 9, 9}, {4, 5, 6}};
    for (int i = 0; i < 4; ++i)
        hash.Insert(first, i);
    // (4, 5, 6) is held at 3, which an array of 3 does not hold: the new
    // index takes its place, at the bound and beyond it.
    const std::vector<ON_3fPoint> atBound = {{1, 1, 1}, {2, 2, 2}, {4, 5, 6}};
    EXPECT_EQ(hash.Insert(atBound, 2), 2);
    EXPECT_EQ(hash.Find(atBound, {4, 5, 6}), 2);
    KorVertexHash other;
    for (int i = 0; i < 4; ++i)
        other.Insert(first, i);
    const std::vector<ON_3fPoint> shorter = {{4, 5, 6}, {2, 2, 2}};
    EXPECT_EQ(other.Insert(shorter, 0), 0);
    EXPECT_EQ(other.Find(first, {4, 5, 6}), 0);
}

TEST(KorVertexHashTest, GrowsWithoutLosingAndClearsToNothing)
{
    std::vector<ON_3fPoint> v;
    for (int i = 0; i < 5000; ++i)
        v.push_back({float(i % 17), float(i / 17), float(i % 5) * 0.5f});
    KorVertexHash hash;
    for (int i = 0; i < int(v.size()); ++i)
        ASSERT_EQ(hash.Insert(v, i), i);
    for (int i = 0; i < int(v.size()); ++i)
        ASSERT_EQ(hash.Find(v, v[size_t(i)]), i);
    hash.Clear();
    EXPECT_EQ(hash.Find(v, v[0]), -1);
    hash.Reserve(10);
    EXPECT_EQ(hash.Insert(v, 1), 1);
    EXPECT_EQ(hash.Find(v, v[1]), 1);
}

} // namespace
