/*
 * Checks the seeded random source for repeatability, range and evenness. Draws go through free
 * functions with shared state, so each sequence is seeded first, and the fixed seeds make even the
 * statistical checks come out alike on every run.
 */
#include "platform/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
std::vector<int> Draw(uint32_t seed, int count)
{
    platform::SeedRuntimeRandom(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
    {
        values.push_back(platform::RuntimeRandom());
    }
    return values;
}

TEST(RuntimeRandomTest, SameSeedGivesSameSequenceAndOtherSeedsDiffer)
{
    EXPECT_EQ(Draw(1234, 200), Draw(1234, 200));
    EXPECT_NE(Draw(1234, 200), Draw(1235, 200));
    EXPECT_NE(Draw(0, 200), Draw(1, 200));
}

TEST(RuntimeRandomTest, StaysWithinFifteenBitsAndReachesBothEnds)
{
    platform::SeedRuntimeRandom(99);
    bool sawLow = false;
    bool sawHigh = false;
    // Sixteen of the 32768 values count as low and sixteen as high, so 400000 draws should hit
    // each end about 195 times.
    for (int i = 0; i < 400000; ++i)
    {
        int value = platform::RuntimeRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, platform::kRuntimeRandomMax);
        sawLow = sawLow || value < 16;
        sawHigh = sawHigh || value > platform::kRuntimeRandomMax - 16;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(RuntimeRandomTest, RoughlyUniformOverBucketsAndLowBits)
{
    // The game takes both rand() / 32768 * n and rand() % n, so high and low bits must
    // both be spread evenly.
    platform::SeedRuntimeRandom(7);
    constexpr int kDraws = 320000;
    std::array<int, 16> high{};
    std::array<int, 9> low{};
    for (int i = 0; i < kDraws; ++i)
    {
        int value = platform::RuntimeRandom();
        // Dropping 11 of the 15 bits leaves 0 to 15, with 2048 values to a bucket.
        ++high[static_cast<std::size_t>(value >> 11)];
        ++low[static_cast<std::size_t>(value % 9)];
    }
    for (int count : high)
    {
        // The expected count is 20000, give or take 1000.
        EXPECT_NEAR(count, kDraws / 16, kDraws / 16 / 20); // within 5%
    }
    for (int count : low)
    {
        EXPECT_NEAR(count, kDraws / 9, kDraws / 9 / 20);
    }
}
} // namespace
