#include "platform/Clock.h"

#include <chrono>

namespace platform
{
namespace
{
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
}

uint32_t MillisecondClock()
{
    auto elapsed = std::chrono::steady_clock::now() - programStart;
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

int64_t PerformanceCounter()
{
    auto elapsed = std::chrono::steady_clock::now() - programStart;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
}

int64_t PerformanceFrequency()
{
    return 1'000'000'000;
}
} // namespace platform
