#pragma once
#include "engine/GHook.h"

struct SIM_CampaignModuleDamage;

// Turns damage into the described items a module record carries (the campaign interface's
// damage descriptions). The null answer adds nothing.
class SIM_CampaignDamageDescriber
{
public:
    virtual ~SIM_CampaignDamageDescriber() = default;
    // Adds items worth the amount (in hit points) to the record.
    virtual void GenerateDamage(SIM_CampaignModuleDamage& record, float amount) = 0;
    // Adds items for what a battle left of the module: its health fraction 0..1.
    virtual void DescribeModuleDamage(SIM_CampaignModuleDamage& record, float healthFraction) = 0;
};

GHook<SIM_CampaignDamageDescriber>& CampaignDamageDescriberHook();
