/*
 * Checks the process-wide draws of GRandom and the GRandomRings class, which hand out numbers from
 * two prefilled rings, A and B, each with its own cursor. Most tests seed, draw, and compare with
 * a second source given the same seed: the runtime generator, a local set of rings or a second
 * run. Draw order matters throughout, because one extra draw from a ring shifts what that ring
 * gives next.
 */
#include "TestSupport.h"

#include "engine/GRandom.h"
#include "engine/GRandomRings.h"
#include "platform/Clock.h"
#include "platform/RuntimeRandom.h"
#include "platform/RuntimeRandomGenerator.h"

#include <vector>

using testsupport::ReadFile;

namespace
{
class GRandomTest : public testsupport::HomeFixture
{
protected:
    void TearDown() override
    {
        // Done here and not at the end of a test, so that a fake time is dropped even when a fatal
        // assertion leaves the test early.
        platform::ClearFakeTime();
        HomeFixture::TearDown();
    }
};

TEST_F(GRandomTest, RingARepeatsAfterAThousandDraws)
{
    GRandom::InitWithSeed(42);
    std::vector<float> draws;
    // One draw more than the ring holds: indexes 0 to 999 make one lap, and index 1000 is the
    // first entry again.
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
    // Filling the rings used up numbers of the runtime generator. Seeding it again restarts the
    // sequence, so the loop can replay what the fill consumed, B before A at each step.
    platform::SeedRuntimeRandom(5);
    for (int i = 0; i < GRandom::kTableSize; ++i)
    {
        // For a draw of at most 32767 the quotient stays below 1 (32767 / 32768 is about 0.99997).
        // RangeB from 0 to 1 then gives the ring's value unchanged.
        float b = static_cast<float>(platform::RuntimeRandom()) / 32768.0f;
        float a = static_cast<float>(platform::RuntimeRandom()) / 32768.0f;
        ASSERT_EQ(GRandom::RangeB(0.0f, 1.0f), b) << i;
        ASSERT_EQ(GRandom::Next(), a) << i;
    }
}

TEST_F(GRandomTest, SameSeedReplaysAndInitRewindsTheCursors)
{
    GRandom::InitWithSeed(2024);
    // A braced list is evaluated from left to right, so both lists make their three draws in the
    // same order.
    std::vector<float> first = {GRandom::Next(), GRandom::Next(), GRandom::RangeB(0.0f, 1.0f)};
    GRandom::InitWithSeed(2024);
    std::vector<float> second = {GRandom::Next(), GRandom::Next(), GRandom::RangeB(0.0f, 1.0f)};
    EXPECT_EQ(first, second);
}

TEST_F(GRandomTest, InitSeedsFromTheMillisecondClock)
{
    // The clock reading in milliseconds is itself the seed: 123456.0 has to give the same first
    // draw as InitWithSeed(123456).
    platform::SetFakeTime(123456.0);
    GRandom::Init();
    float fromClock = GRandom::Next();
    GRandom::InitWithSeed(123456);
    EXPECT_EQ(GRandom::Next(), fromClock);
}

TEST_F(GRandomTest, RangesAndChances)
{
    platform::RuntimeRandomGenerator generator;
    generator.Seed(1);
    GRandomRings rings;
    rings.Fill(generator);
    EXPECT_EQ(rings.Range(5.0f, 5.0f), 5.0f);
    EXPECT_EQ(rings.RangeB(-3.0f, -3.0f), -3.0f);
    // Enough draws to go round a ring of a thousand entries three times, so each entry is tried
    // against the bounds.
    for (int i = 0; i < 3000; ++i)
    {
        float value = rings.Range(-10.0f, 10.0f);
        ASSERT_GE(value, -10.0f);
        ASSERT_LT(value, 10.0f);
        value = rings.RangeB(-10.0f, 10.0f);
        ASSERT_GE(value, -10.0f);
        ASSERT_LT(value, 10.0f);
    }
}

// The process-wide draws: Range and Next read ring A, NextB and ChanceB ring B, each from
// its own cursor, so each gives what the rings filled from the same seed give.
TEST_F(GRandomTest, ProcessWideDrawsReadTheirOwnRing)
{
    // Pairs a process-wide draw with the same result worked out from local rings. Each side must
    // take exactly one number per call, from the same ring, or the two cursors drift apart.
    struct Case
    {
        const char* what;
        float (*draw)();
        float (*expected)(GRandomRings&);
    };
    // Range scales a ring value by the width: 0.25 between -10 and 30 gives -10 + 0.25 * 40 = 0. A
    // range of one value has width 0 but still uses up a draw. Chances compare with "less than",
    // so 0 can't succeed, and 1 can't fail while ring values stay below 1.
    const std::vector<Case> cases = {
        {"Range over ring A", [] { return GRandom::Range(-10.0f, 30.0f); },
         [](GRandomRings& r) { return -10.0f + r.Next() * 40.0f; }},
        {"Range of one value", [] { return GRandom::Range(5.0f, 5.0f); },
         [](GRandomRings& r) { return 5.0f + r.Next() * 0.0f; }},
        {"NextB over ring B", [] { return GRandom::NextB(); },
         [](GRandomRings& r) { return r.NextB(); }},
        {"ChanceB(0.5) over ring B", [] { return GRandom::ChanceB(0.5f) ? 1.0f : 0.0f; },
         [](GRandomRings& r) { return r.NextB() < 0.5f ? 1.0f : 0.0f; }},
        {"ChanceB(0) never", [] { return GRandom::ChanceB(0.0f) ? 1.0f : 0.0f; },
         [](GRandomRings& r) { return r.NextB() < 0.0f ? 1.0f : 0.0f; }},
        {"ChanceB(1) always", [] { return GRandom::ChanceB(1.0f) ? 1.0f : 0.0f; },
         [](GRandomRings& r) { return r.NextB() < 1.0f ? 1.0f : 0.0f; }},
    };
    for (const Case& c : cases)
    {
        // Seeding for each case puts both cursors back at the start; the case before left one of
        // them past the end of its ring.
        GRandom::InitWithSeed(77);
        platform::RuntimeRandomGenerator generator;
        generator.Seed(77);
        GRandomRings rings;
        rings.Fill(generator);
        // Five draws past the table size take in the wrap back to the first entry.
        for (int i = 0; i < GRandom::kTableSize + 5; ++i)
        {
            ASSERT_EQ(c.draw(), c.expected(rings)) << c.what << " draw " << i;
        }
    }
    GRandom::InitWithSeed(77);
    for (int i = 0; i < 3000; ++i)
    {
        ASSERT_FALSE(GRandom::ChanceB(0.0f));
        ASSERT_TRUE(GRandom::ChanceB(1.0f));
    }
    // Ring B's draws leave ring A where it was.
    GRandom::InitWithSeed(77);
    const float firstA = GRandom::Next();
    GRandom::InitWithSeed(77);
    GRandom::NextB();
    GRandom::ChanceB(0.5f);
    EXPECT_EQ(GRandom::Next(), firstA);
}

TEST_F(GRandomTest, DrawBeforeFillIsLoggedAndGivesZero)
{
    GRandomRings rings;
    EXPECT_EQ(rings.Next(), 0.0f);
    EXPECT_NE(ReadFile(ErrorLog()).find("Random not ready"), std::string::npos);
}

TEST_F(GRandomTest, RingBNeedsNoFillAndFilledDrawsLogNothing)
{
    GRandomRings rings;
    EXPECT_EQ(rings.NextB(), 0.0f);
    platform::RuntimeRandomGenerator generator;
    generator.Seed(3);
    rings.Fill(generator);
    rings.Next();
    // No log file at all means that the NextB on empty rings was silent too, not only the draw
    // after the fill.
    EXPECT_FALSE(std::filesystem::exists(ErrorLog()));
}
} // namespace
