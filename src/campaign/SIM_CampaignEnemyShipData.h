#pragma once
#include <string>
#include <vector>

// One ship (or squadron) of an AI fleet: its id in the challenge's fleet, how many are left
// (0: destroyed), its cost and class, and the damage its modules carry.
class SIM_CampaignEnemyShipData
{
public:
    struct ModuleDamage
    {
        float health = 1.0f;
        int slot = 0;
        std::string moduleName;
    };

    // Every damaged module heals by the amount; fully healed ones are forgotten.
    void Repair(float amount);

    int shipId = -1;
    int quantity = 0;
    float cost = 0.0f;
    int shipClass = 0;
    std::vector<ModuleDamage> moduleDamage;
};
