/*
 * Serves a millisecond tick and a finer counter, both measured from one steady start point, or
 * both derived from a single fake time while the fake flag is set.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace platform
{
namespace
{
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

std::atomic<bool> fakeActive{false};
std::atomic<double> fakeMilliseconds{0.0};
std::atomic<int64_t> fakeFrequency{0};
} // namespace

uint32_t MillisecondClock()
{
    if (fakeActive.load())
    {
        // Wrap like the real tick: the low 32 bits of the whole milliseconds.
        double whole = std::floor(fakeMilliseconds.load());
        // The narrowing keeps the value modulo 2^32, so a fake time of 4294967301.9 ms reads as 5.
        return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(whole)));
    }
    auto elapsed = std::chrono::steady_clock::now() - programStart;
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

int64_t PerformanceCounter()
{
    if (fakeActive.load())
    {
        // At a fake frequency of 1000000, 16.5 ms gives 16500 ticks; a frequency of 0 gives 0.
        return static_cast<int64_t>(std::llround(
            fakeMilliseconds.load() * static_cast<double>(fakeFrequency.load()) / 1000.0));
    }
    auto elapsed = std::chrono::steady_clock::now() - programStart;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
}

int64_t PerformanceFrequency()
{
    if (fakeActive.load())
    {
        return fakeFrequency.load();
    }
    return 1'000'000'000;
}

void SetFakeTime(double milliseconds, int64_t frequency)
{
    fakeMilliseconds.store(milliseconds);
    fakeFrequency.store(frequency);
    // Raised last, so a reader that sees the switch from real time also finds the new time and
    // frequency in place.
    fakeActive.store(true);
}

void ClearFakeTime()
{
    fakeActive.store(false);
}
} // namespace platform
