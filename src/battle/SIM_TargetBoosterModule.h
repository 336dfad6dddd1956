#pragma once
#include "battle/SIM_ShipModule.h"

// A target booster: speeds up turret tracking by its boost times the stacking factor and
// its health, so a destroyed booster gives nothing.
class SIM_TargetBoosterModule : public SIM_ShipModule
{
public:
    explicit SIM_TargetBoosterModule(SIM_ShipModuleType& type)
        : SIM_ShipModule(type), targetBoost(GetConfigValue("targetboost"))
    {
    }

    float targetBoost = 0.0f;
};
