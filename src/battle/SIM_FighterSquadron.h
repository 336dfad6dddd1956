#pragma once
#include <vector>

class SIM_Ship;

// Fighters deployed together from one record. The wedge formation comes with the squadron
// rules; for now the squadron knows its ships and its leader.
class SIM_FighterSquadron
{
public:
    virtual ~SIM_FighterSquadron() = default;

    std::vector<SIM_Ship*> ships;
    SIM_Ship* leader = nullptr;
};
