/*
 * Holds one generator for the process, built on first use, which seeding and drawing both go
 * through.
 */
#include "platform/RuntimeRandom.h"

namespace platform
{
RuntimeRandomGenerator& SharedRuntimeRandom()
{
    static RuntimeRandomGenerator generator;
    return generator;
}

void SeedRuntimeRandom(uint32_t seed)
{
    SharedRuntimeRandom().Seed(seed);
}

int RuntimeRandom()
{
    return SharedRuntimeRandom().Next();
}
} // namespace platform
