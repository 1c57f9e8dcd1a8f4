// The block pipeline: blocks reach the writer whole and in index order,
// whatever the threads did, and a failed write or encode stops the run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "VtkBlockPipeline.h"

namespace {

// Block i holds its index as text, a few times over so that blocks differ in size.
void EncodeIndex(size_t i, VtkBlock& block)
{
    const std::string text = std::to_string(i) + ";";
    for (size_t k = 0; k <= i % 7; ++k) {
        char* at = block.Room(text.size());
        text.copy(at, text.size());
        block.Advance(at + text.size());
    }
}

std::string Expected(size_t count)
{
    std::string all;
    for (size_t i = 0; i < count; ++i)
        for (size_t k = 0; k <= i % 7; ++k)
            all += std::to_string(i) + ";";
    return all;
}

TEST(VtkBlockPipeline, BlocksArriveWholeAndInOrder)
{
    for (size_t count : {size_t(0), size_t(1), size_t(2), size_t(57), size_t(1000)}) {
        std::string out;
        VtkBlockPipeline::Run(count, EncodeIndex, [&out](const VtkBlock& block) {
            out += block.Text();
            return true;
        });
        EXPECT_EQ(out, Expected(count)) << count;
    }
}

TEST(VtkBlockPipeline, AFailedWriteStopsTheRun)
{
    size_t writes = 0;
    VtkBlockPipeline::Run(500, EncodeIndex, [&writes](const VtkBlock&) { return ++writes < 10; });
    EXPECT_EQ(writes, 10u);
}

TEST(VtkBlockPipeline, AnEncodingFailureIsRethrownAfterTheBlocksBeforeIt)
{
    std::string out;
    const auto encode = [](size_t i, VtkBlock& block) {
        if (i == 300)
            throw std::runtime_error("block 300");
        EncodeIndex(i, block);
    };
    EXPECT_THROW(VtkBlockPipeline::Run(500, encode,
                                       [&out](const VtkBlock& block) {
                                           out += block.Text();
                                           return true;
                                       }),
                 std::runtime_error);
    // Whatever was written is a prefix of the blocks in order, none past the failure.
    EXPECT_EQ(Expected(300).compare(0, out.size(), out), 0);
    EXPECT_LE(out.size(), Expected(300).size());
}

} // namespace
