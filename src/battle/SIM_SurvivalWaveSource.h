#pragma once
#include <string>

#include "data/SIM_WaveDeploymentSource.h"

// The scenario's question for the survival wave being fought, answered by the game's battle:
// the deployment screen loads the waves before it asks, so it finds the first wave's fleet.
class SIM_SurvivalWaveSource final : public SIM_WaveDeploymentSource
{
public:
    std::string GetCurrentWaveDeployment() override;

    // Installs the one instance.
    static void Install();
};
