#include "battle/SIM_LooksRandom.h"

void SIM_LooksRandom::Seed(std::uint64_t seed)
{
    // Kept apart from the simulation's generator seeded with the same number.
    state_ = seed ^ 0x6a09e667f3bcc909ull;
}

std::uint64_t SIM_LooksRandom::NextBits()
{
    // SplitMix64: one addition and a mix per draw, every state visited once.
    state_ += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

float SIM_LooksRandom::Next()
{
    // 24 bits: every value is exact in a float and below 1.
    return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f);
}

float SIM_LooksRandom::Range(float a, float b)
{
    return a + Next() * (b - a);
}

std::int32_t SIM_LooksRandom::Below(std::int32_t n)
{
    if (n <= 1)
    {
        return 0;
    }
    return static_cast<std::int32_t>((NextBits() >> 32) % static_cast<std::uint64_t>(n));
}
