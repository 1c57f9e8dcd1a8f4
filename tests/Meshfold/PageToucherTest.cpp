// The helper that touches a block's pages ahead of the caller never writes
// where the caller has written, whether the caller is fast or slow, stops
// early or writes past the block's chunks in one step.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "PageToucher.h"

namespace {

constexpr std::size_t kRecord = 216; // an exported mesh's size

std::uint8_t Pattern(std::size_t at)
{
    return std::uint8_t(at * 131 + 7) | 1; // never the helper's zero
}

// Fills the first `filled` bytes of a block of `bytes` record by record, as
// the export fills its array; pauses now and then so the helper gets ahead.
void FillAndCheck(std::size_t bytes, std::size_t filled, std::size_t pauseEvery, std::size_t step = kRecord)
{
    std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[bytes]);
    {
        PageToucher pages(block.get(), bytes);
        for (std::size_t at = 0; at < filled; at += step) {
            const std::size_t end = std::min(filled, at + step);
            pages.Reach(block.get() + end);
            for (std::size_t i = at; i < end; ++i)
                block[i] = Pattern(i);
            if (pauseEvery && (at / step) % pauseEvery == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < filled; ++i)
        wrong += block[i] != Pattern(i);
    EXPECT_EQ(wrong, 0u) << bytes << " bytes, " << filled << " filled, pause every " << pauseEvery;
}

TEST(PageToucherTest, TheCallersWritesAreNeverTouched)
{
    const std::size_t mib = std::size_t{1} << 20;
    FillAndCheck(48 * mib, 48 * mib, 0);              // the caller as fast as it goes
    FillAndCheck(24 * mib, 24 * mib, 4000);           // the helper well ahead at times
    FillAndCheck(24 * mib, 9 * mib, 0);               // the caller stops early
    FillAndCheck(24 * mib, 24 * mib, 0, 5 * mib + 3); // steps over whole chunks
    FillAndCheck(3 * mib, 3 * mib, 0);                // too small for a helper
    FillAndCheck(kRecord, kRecord, 0);
}

TEST(PageToucherTest, AnUnusedBlockLetsGoAtOnce)
{
    const std::size_t bytes = std::size_t{64} << 20;
    std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[bytes]);
    const auto start = std::chrono::steady_clock::now();
    {
        PageToucher pages(block.get(), bytes);
    }
    // The helper touches a few chunks ahead of the caller at most, so it
    // has little to finish before it stops.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    PageToucher empty(nullptr, 0);
    empty.Reach(nullptr);
}

} // namespace
