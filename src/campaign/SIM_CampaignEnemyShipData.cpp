/*
 * Heals the damaged modules of a ship.
 */
#include "campaign/SIM_CampaignEnemyShipData.h"

#include <algorithm>

void SIM_CampaignEnemyShipData::Repair(float amount)
{
    for (ModuleDamage& record : moduleDamage)
    {
        record.health = std::clamp(record.health + amount, 0.0f, 1.0f);
    }
    // A record at 0.95 healed by 0.1 is clamped to exactly 1.0 and goes here.
    moduleDamage.erase(std::remove_if(moduleDamage.begin(), moduleDamage.end(),
                                      [](const ModuleDamage& r) { return r.health >= 1.0f; }),
                       moduleDamage.end());
}
