#include "TestSupport.h"

#include "engine/GRandom.h"
#include "platform/Clock.h"
#include "platform/RuntimeRandom.h"

#include <vector>

using testsupport::ReadFile;

namespace
{
class GRandomTest : public testsupport::HomeFixture
{
protected:
    void TearDown() override
    {
        GRandom::Reset();
        platform::ClearFakeTime();
        HomeFixture::TearDown();
    }
};

TEST_F(GRandomTest, RingARepeatsAfterAThousandDraws)
{
    GRandom::InitWithSeed(42);
    std::vector<float> draws;
    for (int i = 0; i < 1001; ++i)
    {
        draws.push_back(GRandom::Next());
    }
    EXPECT_EQ(draws[1000], draws[0]);
    EXPECT_NE(draws[1], draws[0]);
    for (float value : draws)
    {
        EXPECT_GE(value, 0.0f);
        EXPECT_LT(value, 1.0f);
    }
}

TEST_F(GRandomTest, RingsAreFilledBThenAFromTheRuntimeGenerator)
{
    GRandom::InitWithSeed(5);
    platform::SeedRuntimeRandom(5);
    for (int i = 0; i < GRandom::kTableSize; ++i)
    {
        float b = static_cast<float>(platform::RuntimeRandom()) / 32768.0f;
        float a = static_cast<float>(platform::RuntimeRandom()) / 32768.0f;
        ASSERT_EQ(GRandom::NextB(), b) << i;
        ASSERT_EQ(GRandom::Next(), a) << i;
    }
}

TEST_F(GRandomTest, SameSeedReplaysAndInitRewindsTheCursors)
{
    GRandom::InitWithSeed(2024);
    std::vector<float> first = {GRandom::Next(), GRandom::Next(), GRandom::NextB()};
    GRandom::InitWithSeed(2024);
    std::vector<float> second = {GRandom::Next(), GRandom::Next(), GRandom::NextB()};
    EXPECT_EQ(first, second);
}

TEST_F(GRandomTest, InitSeedsFromTheMillisecondClock)
{
    platform::SetFakeTime(123456.0);
    GRandom::Init();
    float fromClock = GRandom::Next();
    GRandom::InitWithSeed(123456);
    EXPECT_EQ(GRandom::Next(), fromClock);
}

TEST_F(GRandomTest, RangesAndChances)
{
    GRandom::InitWithSeed(1);
    EXPECT_EQ(GRandom::Range(5.0f, 5.0f), 5.0f);
    EXPECT_EQ(GRandom::RangeB(-3.0f, -3.0f), -3.0f);
    for (int i = 0; i < 3000; ++i)
    {
        float value = GRandom::Range(-10.0f, 10.0f);
        ASSERT_GE(value, -10.0f);
        ASSERT_LT(value, 10.0f);
        ASSERT_FALSE(GRandom::ChanceB(0.0f));
        ASSERT_TRUE(GRandom::ChanceB(1.0f));
    }
}

TEST_F(GRandomTest, DrawBeforeInitIsLoggedAndGivesZero)
{
    ASSERT_FALSE(GRandom::IsReady());
    EXPECT_EQ(GRandom::Next(), 0.0f);
    EXPECT_NE(ReadFile(ErrorLog()).find("Random not ready"), std::string::npos);
}

TEST_F(GRandomTest, RingBNeedsNoInitAndReadyDrawsLogNothing)
{
    EXPECT_EQ(GRandom::NextB(), 0.0f);
    GRandom::InitWithSeed(3);
    GRandom::Next();
    EXPECT_FALSE(std::filesystem::exists(ErrorLog()));
}
} // namespace
