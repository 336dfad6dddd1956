#pragma once
#include <cstdint>

// Clocks counted from program start, standing in for the system's millisecond tick
// and its high-resolution performance counter.
namespace platform
{
// Milliseconds since program start; wraps like a 32-bit tick count.
uint32_t MillisecondClock();
// Nanosecond ticks since program start and their frequency (ticks per second).
int64_t PerformanceCounter();
int64_t PerformanceFrequency();
} // namespace platform
