#pragma once
#include <string>
#include <vector>

class SIM_CampaignShip;

// One described piece of damage a module carries between battles, with its repair price.
struct SIM_CampaignDamageItem
{
    std::string description;
    float amount = 0.0f;
    int repairCost = 0;
};

// The damage record of one module of a campaign ship, by the module's design slot.
struct SIM_CampaignModuleDamage
{
    std::string moduleName;
    float health = 1.0f;
    int slot = 0;
    std::vector<SIM_CampaignDamageItem> items;
    SIM_CampaignShip* ship = nullptr;

    int GetRepairCost() const;
    // Repairs every item and pays for it; returns the price (0 and nothing done without
    // damage). The caller checks the cash.
    int RepairAll();
    // Repairs one item when the cash covers it.
    void RepairItem(std::size_t index);
};
