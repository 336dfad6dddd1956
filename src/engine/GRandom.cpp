/*
 * Seeds the shared runtime generator and fills one static pair of rings from it, built on first
 * use.
 */
#include "engine/GRandom.h"

#include "platform/Clock.h"
#include "platform/RuntimeRandom.h"

GRandomRings& GRandom::Rings()
{
    static GRandomRings rings;
    return rings;
}

void GRandom::Init()
{
    InitWithSeed(platform::MillisecondClock());
}

void GRandom::InitWithSeed(uint32_t seed)
{
    platform::SeedRuntimeRandom(seed);
    Rings().Fill(platform::SharedRuntimeRandom());
}
