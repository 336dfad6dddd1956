#pragma once
#include <array>
#include <string>
#include <vector>

// What a fought campaign battle left behind, as the campaign reads it: the result and, per
// battle ship of both sides, whether it died or retreated, its health and its modules'
// health by design slot. Player ships carry their campaign ship id; the ships of one fighter
// squadron share it (and, on the AI side, their deployed ship id).
struct SIM_CampaignBattleOutcome
{
    enum Result : int
    {
        VICTORY = 0,
        DEFEAT = 1,
        RETREAT = 2,
    };
    struct Module
    {
        int slot = -1;
        std::string moduleName;
        float health = 1.0f;
    };
    struct Ship
    {
        int id = -1;
        std::string name;
        std::string design;
        bool fighter = false;
        bool destroyed = false;
        bool retreated = false;
        float health = 1.0f;
        // Damage the ship dealt to hulls, armour and shields.
        std::array<float, 3> damageDealt{};
        std::vector<Module> modules;
    };

    int result = DEFEAT;
    std::vector<Ship> playerShips;
    std::vector<Ship> enemyShips;
    // The summed design cost of the enemy's ships as the battle began.
    float enemyTotalCost = 0.0f;
};
