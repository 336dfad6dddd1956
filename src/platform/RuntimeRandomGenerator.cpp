/*
 * Steps a 64-bit state and returns its top 15 bits; equal seeds give equal sequences.
 */
#include "platform/RuntimeRandomGenerator.h"

namespace platform
{
void RuntimeRandomGenerator::Seed(uint32_t seed)
{
    state_ = kStart ^ (static_cast<uint64_t>(seed) * 0x9e3779b97f4a7c15ULL);
    Next();
}

int RuntimeRandomGenerator::Next()
{
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 49) & 0x7fff);
}
} // namespace platform
