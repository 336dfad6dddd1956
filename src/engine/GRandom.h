#pragma once
#include <cstdint>

#include "engine/GRandomRings.h"

// The process-wide pair of random rings, for what no battle owns: the campaign, the menus,
// the editors. A battle draws from its own rings (SIM_Battle::GetRandom), so two battles
// never share a stream.
class GRandom
{
public:
    static constexpr int kTableSize = GRandomRings::kTableSize;

    // Seeds the runtime generator from the millisecond clock and refills both rings.
    static void Init();
    // The same from a given seed, for replays and tests.
    static void InitWithSeed(uint32_t seed);

    // Ring A. Logs "Random not ready" when used before Init.
    static float Next() { return Rings().Next(); }
    // a up to (but excluding) b.
    static float Range(float a, float b) { return Rings().Range(a, b); }

    // Ring B.
    static float NextB() { return Rings().NextB(); }
    static float RangeB(float a, float b) { return Rings().RangeB(a, b); }
    // True when the next value of ring B is below x: 0 never, 1 always.
    static bool ChanceB(float x) { return Rings().ChanceB(x); }

private:
    static GRandomRings& Rings();
};
