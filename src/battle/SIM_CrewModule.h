#pragma once
#include "battle/SIM_ShipModule.h"

// Crew quarters: in battle only hit points; the crew they supply is a design figure.
class SIM_CrewModule : public SIM_ShipModule
{
public:
    explicit SIM_CrewModule(SIM_ShipModuleType& type) : SIM_ShipModule(type) {}
};
