#pragma once
#include "battle/SIM_ShipModule.h"

// A power plant: a design figure that only takes the hull's power bonus in battle.
class SIM_PowerModule : public SIM_ShipModule
{
public:
    explicit SIM_PowerModule(SIM_ShipModuleType& type)
        : SIM_ShipModule(type), powerProduced(GetConfigValue("powerproduced"))
    {
    }

    void ApplyHullBonus() override;

    float powerProduced = 0.0f;
};
