#pragma once
#include <cstdint>

// The random numbers of what is only seen or heard (explosion placement, fighter layers,
// shake phases, sound variants). Kept apart from the simulation's rings, so a battle that is
// drawn replays exactly as one that is not. Values in [0, 1) in steps of 1/32768, as the
// game's other generators give them.
class GUI_EffectRandom
{
public:
    void Seed(std::uint32_t seed) { state_ = seed * 2654435761u + 1u; }
    float Next();
    float Range(float a, float b) { return a + (b - a) * Next(); }
    bool Chance(float x) { return Next() < x; }
    // 0 .. 32767, in place of the runtime generator for sound numbers.
    int NextInt();

private:
    std::uint32_t state_ = 12345u;
};

GUI_EffectRandom& GetEffectRandom();
