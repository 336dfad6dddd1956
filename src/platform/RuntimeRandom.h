#pragma once
#include <cstdint>

#include "platform/RuntimeRandomGenerator.h"

// The runtime random generator. The game's formulas assume the 15-bit range of the
// original C runtime (rand() / 32768 * count, rand() * 2^-15, rand() % 9), so every
// "runtime random" draw comes from here; the C library's rand() is never used.
namespace platform
{
inline constexpr int kRuntimeRandomMax = 32767;

// The process-wide generator, for what no battle owns (menus, loading, campaigns).
RuntimeRandomGenerator& SharedRuntimeRandom();

void SeedRuntimeRandom(uint32_t seed);
// 0 to 32767.
int RuntimeRandom();
} // namespace platform
