#pragma once
#include <cstddef>
#include <cstdint>

#include "battle/SIM_RandomIndex.h"
#include "engine/GRandomRings.h"
#include "platform/RuntimeRandomGenerator.h"

// The simulation's random streams of one battle: its own runtime generator and the two rings
// filled from it. Every draw that changes how the battle goes (a hit, a spread, a warp delay,
// which module a shot strikes) comes from here, reached from a ship through its battle, so
// two battles stepped side by side in one process each replay as they would alone. The
// looks-only draws have a generator of their own (SIM_LooksRandom).
class SIM_BattleRandom
{
public:
    // Seeds the runtime generator and refills both rings from it, in that order, as the
    // process-wide generator did for each battle before battles owned theirs.
    void Seed(std::uint32_t seed)
    {
        runtime_.Seed(seed);
        rings_.Fill(runtime_);
    }

    // Ring A.
    float Next() { return rings_.Next(); }
    float Range(float a, float b) { return rings_.Range(a, b); }
    // Ring B.
    float NextB() { return rings_.NextB(); }
    float RangeB(float a, float b) { return rings_.RangeB(a, b); }

    // An index into a list of count (above 0) entries, from a runtime draw.
    std::size_t Index(std::size_t count) { return RandomIndexOf(runtime_.Next(), count); }

private:
    platform::RuntimeRandomGenerator runtime_;
    GRandomRings rings_;
};
