/*
 * Checks the frame timing of GTimer under a fake clock, with the performance counter and with the
 * millisecond clock. Each test sets a time, starts the timer, moves the time on and calls Update,
 * so the expected difference is known exactly. The elapsed milliseconds are capped at 36, while
 * the step, counted in units of 12 ms, and the running total take the full time multiplied by the
 * speed factor.
 */
#include "engine/GTimer.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace
{
// Frequency 1e9 takes the counter path, 0 the millisecond-clock path.
class GTimerTest : public ::testing::TestWithParam<int64_t>
{
protected:
    void SetNow(double milliseconds) { platform::SetFakeTime(milliseconds, GetParam()); }
    void TearDown() override { platform::ClearFakeTime(); }
};

TEST_P(GTimerTest, LongFrameCapsElapsedButNotStepOrTotal)
{
    for (float speed : {1.0f, 0.5f, 2.0f})
    {
        SCOPED_TRACE(speed);
        GTimer timer;
        timer.speedFactor = speed;
        SetNow(1000.0);
        timer.Start();
        EXPECT_EQ(timer.usePerformanceCounter, GetParam() != 0);
        SetNow(1050.0);
        timer.Update();
        EXPECT_FLOAT_EQ(timer.elapsed, 36.0f);
        // At speed 0.5 the 50 ms give a step of 50 / 12 * 0.5, about 2.08, and a total of 25. The
        // elapsed value is 36 at each speed, as the factor doesn't touch it.
        EXPECT_FLOAT_EQ(timer.step, 50.0f / 12.0f * speed);
        EXPECT_NEAR(timer.accumulatedTime, 50.0 * speed, 1e-3);

        SetNow(1060.0);
        timer.Update();
        // Only the 10 ms since the last Update count: the 14 ms cut off by the cap are not carried
        // into this frame.
        EXPECT_FLOAT_EQ(timer.elapsed, 10.0f);
        EXPECT_FLOAT_EQ(timer.step, 10.0f / 12.0f * speed);
        EXPECT_NEAR(timer.accumulatedTime, 60.0 * speed, 1e-3);
    }
}

TEST_P(GTimerTest, StopTakesALastReadingThenStandsStill)
{
    GTimer timer;
    SetNow(0.0);
    timer.Start();
    SetNow(20.0);
    timer.Update();
    SetNow(30.0);
    timer.Stop();
    EXPECT_TRUE(timer.stopped);
    EXPECT_EQ(timer.elapsed, 0.0f);
    // Stop adds the 10 ms since the last Update to the 20 already counted, but leaves no elapsed
    // time for a frame to use.
    EXPECT_NEAR(timer.accumulatedTime, 30.0, 1e-3);

    SetNow(500.0);
    timer.Update();
    EXPECT_NEAR(timer.accumulatedTime, 30.0, 1e-3);
    EXPECT_EQ(timer.elapsed, 0.0f);

    // Start begins a fresh count from now.
    timer.Start();
    EXPECT_FALSE(timer.stopped);
    EXPECT_EQ(timer.accumulatedTime, 0.0);
    SetNow(512.0);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.elapsed, 12.0f);
    EXPECT_FLOAT_EQ(timer.step, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, GTimerTest, ::testing::Values(int64_t{1'000'000'000}, int64_t{0}));

TEST(GTimerClockTest, MillisecondPathSurvivesTheTickWrapping)
{
    GTimer timer;
    platform::SetFakeTime(4294967290.0, 0); // 6 ms before the 32-bit tick wraps
    timer.Start();
    // The 32-bit tick restarts at 0 after 4294967295, so this time reads as 10: 6 ms before the
    // wrap and 10 after it make 16.
    platform::SetFakeTime(4294967306.0, 0);
    timer.Update();
    platform::ClearFakeTime();
    EXPECT_FLOAT_EQ(timer.elapsed, 16.0f);
}

TEST(GTimerClockTest, NewTimerIsAtRestWithSpeedOne)
{
    GTimer timer;
    EXPECT_EQ(timer.speedFactor, 1.0f);
    EXPECT_FALSE(timer.stopped);
    EXPECT_EQ(timer.accumulatedTime, 0.0);
    EXPECT_EQ(timer.step, 0.0f);
}
} // namespace
