/*
 * Gives the damage describer hook a fallback whose methods do nothing, so a module record passed
 * to it gains no items.
 */
#include "campaign/SIM_CampaignDamageDescriber.h"

namespace
{
struct NullDamageDescriber final : SIM_CampaignDamageDescriber
{
    void GenerateDamage(SIM_CampaignModuleDamage&, float) override {}
    void DescribeModuleDamage(SIM_CampaignModuleDamage&, float) override {}
};
} // namespace

GHook<SIM_CampaignDamageDescriber>& CampaignDamageDescriberHook()
{
    return StaticHook<SIM_CampaignDamageDescriber, NullDamageDescriber>(
        "campaign damage describer");
}
