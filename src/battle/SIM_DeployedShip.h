#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_ModuleDamage.h"
#include "battle/SIM_ShipOrders.h"

// One ship, or one squadron of fighters, as a side brings it into battle: design, name,
// place, heading, number of craft, standing orders and a shipid unique in its fleet.
class SIM_DeployedShip
{
public:
    SIM_DeployedShip() : orders(std::make_unique<SIM_ShipOrders>()) {}

    std::string name;
    std::string design;
    float angle = 90.0f;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t quantity = 1;
    std::unique_ptr<SIM_ShipOrders> orders;
    std::int32_t shipid = -1;
    // Damage carried from an earlier battle (campaign, challenge): each listed module starts
    // the battle at that health. Not part of the deployment file; the campaign keeps it.
    std::vector<SIM_ModuleDamage> damage;
};
