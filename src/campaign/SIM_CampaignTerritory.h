#pragma once
#include <array>
#include <string>

// The owner of a world. The names are the texts the save files use.
enum SIM_CampaignTerritory : int
{
    TERRITORY_PLAYER = 0,
    TERRITORY_UNKNOWN = 1,
    TERRITORY_ENEMY = 2,
};

inline constexpr std::array<const char*, 3> kTerritoryNames = {"PLAYER", "UNKNOWN", "ENEMY"};

// The territory a saved name stands for; UNKNOWN for any other text.
inline SIM_CampaignTerritory TerritoryFromName(const std::string& name)
{
    for (int i = 0; i < static_cast<int>(kTerritoryNames.size()); ++i)
    {
        if (name == kTerritoryNames[i])
        {
            return static_cast<SIM_CampaignTerritory>(i);
        }
    }
    return TERRITORY_UNKNOWN;
}
