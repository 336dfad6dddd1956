#pragma once
#include <cstdint>

// The random draws that only decide how a battle looks or sounds: particles, sparks, debris,
// which of a set of sounds plays, the flicker of a drawn effect. They come from this
// generator, which each battle owns, and never from the simulation's streams
// (SIM_BattleRandom), so drawing a battle, or drawing it differently, never changes how
// it goes. A draw that changes the battle (a warp delay, a hit, a spread) stays on the
// simulation's streams, even when the drawing side makes it.
//
// Each set-up seeds it from the battle's own seed without taking a draw from the simulation,
// so a seeded battle also looks the same in every run.
class SIM_LooksRandom
{
public:
    void Seed(std::uint64_t seed);
    // A value in [0, 1).
    float Next();
    // a up to (but excluding) b.
    float Range(float a, float b);
    // 0 up to n - 1 (0 when n is 1 or less).
    std::int32_t Below(std::int32_t n);

private:
    std::uint64_t NextBits();

    std::uint64_t state_ = 0x6a09e667f3bcc909ull;
};
