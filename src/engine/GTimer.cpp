/*
 * Measures the time between updates with the performance counter, or with the millisecond clock
 * when the counter's frequency is 0. Start picks the source and takes the first reading, so it
 * must come before the first Update. Each Update then moves the reading forward and derives step,
 * elapsed and the total from the same interval.
 */
#include "engine/GTimer.h"

#include "platform/Clock.h"

void GTimer::Start()
{
    accumulatedTime = 0.0;
    stopped = false;
    lastTime = platform::MillisecondClock();
    elapsed = 0.0f;
    int64_t frequency = platform::PerformanceFrequency();
    if (frequency != 0)
    {
        usePerformanceCounter = true;
        counterFrequency = frequency;
        lastCounter = platform::PerformanceCounter();
    }
    else
    {
        usePerformanceCounter = false;
    }
}

void GTimer::Update()
{
    if (stopped)
    {
        return;
    }
    float milliseconds = 0.0f;
    if (usePerformanceCounter && counterFrequency != 0)
    {
        int64_t now = platform::PerformanceCounter();
        int64_t counts = now - lastCounter;
        lastCounter = now;
        float seconds =
            static_cast<float>(static_cast<double>(counts) / static_cast<double>(counterFrequency));
        milliseconds = seconds * 1000.0f;
    }
    else
    {
        // The tick wraps after 49.7 days; unsigned subtraction keeps the frame across it.
        uint32_t now = platform::MillisecondClock();
        uint32_t last = static_cast<uint32_t>(static_cast<int64_t>(lastTime));
        milliseconds = static_cast<float>(now - last);
        lastTime = now;
    }
    // At speed 1 a 60 ms frame gives step 5 and adds 60 to the total, while elapsed is cut to 36
    // below.
    step = (milliseconds / 12.0f) * speedFactor;
    elapsed = milliseconds;
    accumulatedTime += static_cast<double>(milliseconds * speedFactor);
    if (elapsed > kMaxElapsed)
    {
        elapsed = kMaxElapsed;
    }
}

void GTimer::Stop()
{
    // Counts the time up to now before standing still. Step keeps the value of this last update,
    // while elapsed is cleared.
    Update();
    stopped = true;
    lastTime = platform::MillisecondClock();
    if (usePerformanceCounter)
    {
        lastCounter = platform::PerformanceCounter();
    }
    elapsed = 0.0f;
}
