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
    ringA_ = 0;
    ringB_ = 0;
}

int SIM_CampaignRandom::Runtime()
{
    return runtime_.Next();
}

std::size_t SIM_CampaignRandom::Index(std::size_t count)
{
    return RandomIndexOf(runtime_.Next(), count);
}

std::uint32_t SIM_CampaignRandom::NextSeed()
{
    const auto high = static_cast<std::uint32_t>(runtime_.Next());
    const auto low = static_cast<std::uint32_t>(runtime_.Next());
    return (high << 15) | low;
}

float SIM_CampaignRandom::Next()
{
    ringA_ = (ringA_ + 1) % GRandomRings::kTableSize;
    return rings_.Next();
}

float SIM_CampaignRandom::NextB()
{
    ringB_ = (ringB_ + 1) % GRandomRings::kTableSize;
    return rings_.NextB();
}

std::string SIM_CampaignRandom::PositionText() const
{
    return FormatText("%016" PRIx64 ",%d,%d", runtime_.State(), ringA_, ringB_);
}

bool SIM_CampaignRandom::Restore(std::uint32_t seed, const std::string& position)
{
    Seed(seed);
    std::uint64_t state = 0;
    int a = 0;
    int b = 0;
    if (std::sscanf(position.c_str(), "%16" SCNx64 ",%d,%d", &state, &a, &b) != 3 || a < 0 ||
        b < 0 || a >= GRandomRings::kTableSize || b >= GRandomRings::kTableSize)
    {
        return false;
    }
    runtime_.SetState(state);
    while (ringA_ != a)
    {
        Next();
    }
    while (ringB_ != b)
    {
        NextB();
    }
    return true;
}
