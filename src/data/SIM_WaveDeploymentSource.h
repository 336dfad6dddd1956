#pragma once
#include <string>

#include "engine/GHook.h"

// What the scenario asks of the battle above it: the deployment name of the survival wave
// being fought, which picks the enemy fleet file of a survival scenario. The battle's answer
// is installed at start-up; the null knows no wave and answers an empty name.
class SIM_WaveDeploymentSource
{
public:
    virtual ~SIM_WaveDeploymentSource() = default;
    virtual std::string GetCurrentWaveDeployment() = 0;
};

GHook<SIM_WaveDeploymentSource>& WaveDeploymentHook();
