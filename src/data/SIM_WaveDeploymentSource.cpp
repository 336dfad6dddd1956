#include "data/SIM_WaveDeploymentSource.h"

namespace
{
// No survival battle: no wave, so no wave's fleet.
class NoSurvivalWave final : public SIM_WaveDeploymentSource
{
public:
    std::string GetCurrentWaveDeployment() override { return {}; }
};
} // namespace

GHook<SIM_WaveDeploymentSource>& WaveDeploymentHook()
{
    return StaticHook<SIM_WaveDeploymentSource, NoSurvivalWave>("survival wave source");
}
