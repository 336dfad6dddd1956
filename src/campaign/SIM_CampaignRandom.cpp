/*
 * Keeps one generator and the rings filled from it repeatable: the seed rebuilds the ring
 * contents, then a saved generator state and two cursors put the streams back where they stood.
 */
#include "campaign/SIM_CampaignRandom.h"

#include "battle/SIM_RandomIndex.h"
#include "engine/TextFunctions.h"

#include <cinttypes>
#include <cstdio>

void SIM_CampaignRandom::Seed(std::uint32_t seed)
{
    seed_ = seed;
    runtime_.Seed(seed);
    rings_.Fill(runtime_);
}

std::size_t SIM_CampaignRandom::Index(std::size_t count)
{
    return RandomIndexOf(runtime_.Next(), count);
}

std::uint32_t SIM_CampaignRandom::NextSeed()
{
    // Separate statements fix which draw becomes the high part; draws of 1 and then 2 give 32770.
    const auto high = static_cast<std::uint32_t>(runtime_.Next());
    const auto low = static_cast<std::uint32_t>(runtime_.Next());
    return (high << 15) | low;
}

float SIM_CampaignRandom::Next()
{
    return rings_.Next();
}

float SIM_CampaignRandom::NextB()
{
    return rings_.NextB();
}

std::string SIM_CampaignRandom::PositionText() const
{
    const GRandomRings::RingCursors cursors = rings_.Cursors();
    return FormatText("%016" PRIx64 ",%d,%d", runtime_.State(), static_cast<int>(cursors.a),
                      static_cast<int>(cursors.b));
}

bool SIM_CampaignRandom::Restore(std::uint32_t seed, const std::string& position)
{
    Seed(seed);
    std::uint64_t state = 0;
    int a = 0;
    int b = 0;
    if (std::sscanf(position.c_str(), "%16" SCNx64 ",%d,%d", &state, &a, &b) != 3 ||
        !rings_.SetCursors({a, b}))
    {
        return false;
    }
    // Comes after Seed, because filling the rings there draws from this generator and would move a
    // state restored earlier.
    runtime_.SetState(state);
    return true;
}
