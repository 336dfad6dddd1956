#pragma once
#include "battle/SIM_ShipModule.h"

// ECM shielding: its strength (times the stacking factor) resists ECM shocks.
class SIM_ECMShieldModule : public SIM_ShipModule
{
public:
    explicit SIM_ECMShieldModule(SIM_ShipModuleType& type)
        : SIM_ShipModule(type), ecmStrength(GetConfigValue("ecm_strength"))
    {
    }

    float ecmStrength = 0.0f;
};
