/*
 * Keeps named totals in a list searched from the front; adding to an unknown name creates its
 * entry.
 */
#include "campaign/SIM_CampaignStats.h"

void SIM_CampaignStats::AddInt(const std::string& name, int amount)
{
    if (SIM_CampaignStat* stat = Find(name))
    {
        stat->intTotal += amount;
        return;
    }
    auto stat = std::make_unique<SIM_CampaignStat>();
    // Set rather than added, because a new entry starts at -1: a first amount of 3 gives 3, not 2.
    stat->intTotal = amount;
    stat->name = name;
    stats_.push_back(std::move(stat));
}

void SIM_CampaignStats::AddFloat(const std::string& name, float amount)
{
    if (SIM_CampaignStat* stat = Find(name))
    {
        stat->floatTotal += amount;
        return;
    }
    auto stat = std::make_unique<SIM_CampaignStat>();
    stat->floatTotal = amount;
    stat->name = name;
    stats_.push_back(std::move(stat));
}

SIM_CampaignStat* SIM_CampaignStats::Find(const std::string& name)
{
    for (const auto& stat : stats_)
    {
        if (stat->name == name)
        {
            return stat.get();
        }
    }
    return nullptr;
}

const SIM_CampaignStat* SIM_CampaignStats::Find(const std::string& name) const
{
    // Casting const away is sound because the other Find changes nothing.
    return const_cast<SIM_CampaignStats*>(this)->Find(name);
}

int SIM_CampaignStats::GetInt(const std::string& name) const
{
    const SIM_CampaignStat* stat = Find(name);
    // A statistic counted only with fractions exists, so it gives -1 here, not 0.
    return stat ? stat->intTotal : 0;
}
