/*
 * Forwards the hook's question to the battle's survival mode; the function-local static keeps the
 * installed pointer valid.
 */
#include "battle/SIM_SurvivalWaveSource.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_SurvivalMode.h"

std::string SIM_SurvivalWaveSource::GetCurrentWaveDeployment()
{
    return GetBattle().GetSurvivalMode().GetCurrentWaveDeployment();
}

void SIM_SurvivalWaveSource::Install()
{
    static SIM_SurvivalWaveSource source;
    WaveDeploymentHook().Install(&source);
}
