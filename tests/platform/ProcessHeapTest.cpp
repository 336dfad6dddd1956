#include <gtest/gtest.h>

#include "platform/ProcessHeap.h"

#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

TEST(ProcessHeapTest, LargeAndSmallBlocksStillServeAfterTheHeapIsPrepared)
{
    // Called twice, as a test binary may; blocks around the new map threshold, freed and
    // taken again, keep what is written to them.
    platform::UseLargePagesForHeap();
    platform::UseLargePagesForHeap();
    for (std::size_t size :
         {std::size_t(64), std::size_t(5) << 20, std::size_t(40) << 20, std::size_t(5) << 20})
    {
        std::vector<std::uint32_t> block(size / sizeof(std::uint32_t));
        std::iota(block.begin(), block.end(), 0u);
        ASSERT_FALSE(block.empty());
        EXPECT_EQ(block.back(), block.size() - 1);
        EXPECT_EQ(block[block.size() / 2], block.size() / 2);
    }
}
