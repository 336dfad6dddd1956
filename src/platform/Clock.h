#pragma once
#include <cstdint>

// Clocks counted from program start, standing in for the system's millisecond tick
// and its high-resolution performance counter.
namespace platform
{
// Milliseconds since program start; wraps like a 32-bit tick count.
uint32_t MillisecondClock();
// Nanosecond ticks since program start and their frequency (ticks per second); a frequency
// of 0 means there is no high-resolution counter.
int64_t PerformanceCounter();
int64_t PerformanceFrequency();

// Test hook: while set, both clocks read this fake time instead of the real one, so frame
// times can be stepped exactly. The counter frequency can be faked too (0 = no counter).
void SetFakeTime(double milliseconds, int64_t frequency = 1'000'000'000);
void ClearFakeTime();
} // namespace platform
