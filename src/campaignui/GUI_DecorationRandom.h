#pragma once
#include <cstdint>

#include "engine/GRandomRings.h"
#include "platform/RuntimeRandomGenerator.h"

// The star map's look-only randomness: star places, satellite orbits, wormhole traffic. It is
// refilled from one fixed seed whenever the star map is built, so a map looks the same every
// time it opens, and it never draws from the campaign's own streams, so dressing the map cannot
// change how a campaign plays.
class GUI_DecorationRandom
{
public:
    static constexpr std::uint32_t kSeed = 0x5eed5a7u;

    void Reseed();
    GRandomRings& Rings() { return rings_; }
    // 0 to 32767, like the runtime generator.
    int Rand15() { return generator_.Next(); }

private:
    GRandomRings rings_;
    platform::RuntimeRandomGenerator generator_;
};

GUI_DecorationRandom& DecorationRandom();
