#include "platform/RuntimeRandom.h"

namespace platform
{
namespace
{
// A 64-bit linear congruential state; the high bits are well mixed, the low ones are not,
// so the 15 bits are taken from the top.
uint64_t state = 0x853c49e6748fea9bULL;
} // namespace

void SeedRuntimeRandom(uint32_t seed)
{
    state = 0x853c49e6748fea9bULL ^ (static_cast<uint64_t>(seed) * 0x9e3779b97f4a7c15ULL);
    RuntimeRandom();
}

int RuntimeRandom()
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 49) & 0x7fff);
}
} // namespace platform
