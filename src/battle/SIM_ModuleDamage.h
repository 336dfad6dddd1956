#pragma once
#include <cstdint>

// The health one module of a ship ended a battle with, by its design slot: what a campaign
// or challenge fleet carries into its next battle.
struct SIM_ModuleDamage
{
    std::int32_t slot = -1;
    // Health fraction, 1 undamaged, 0 destroyed (the armour's fraction for an armour module).
    float health = 1.0f;

    bool operator==(const SIM_ModuleDamage&) const = default;
};
