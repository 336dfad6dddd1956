/*
 * Decides when the next enemy wave arrives and how strong the enemy may still be at that moment.
 * LoadWaves fills the list and resets progress, Update compares the enemy's strength with
 * strengthThreshold, and NextWave advances currentWave, sets the new threshold and adds the ships.
 * LoadWaves has to run first, since without waves NextWave spawns nothing.
 */
#include "battle/SIM_SurvivalMode.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Fleet.h"
#include "data/DataTextFunctions.h"
#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/MathFunctions.h"

void SIM_SurvivalMode::LoadWaves(const std::string& scenarioPath)
{
    score = 0;
    ClearWaves();
    GIniSection section;
    section.Load(scenarioPath, "waves");
    std::int32_t index = 0;
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        // A wave line has no "=": the whole line is its key.
        const std::string& line = pair.value.empty() ? pair.key : pair.key + "=" + pair.value;
        GTokenizer tokens;
        tokens.Init(line);
        SIM_SurvivalWave wave;
        // Indices run from 0 without gaps, in line order; NextWave relies on the last wave having
        // the highest one.
        wave.index = index++;
        wave.deploymentName = tokens.NextString();
        wave.strength = tokens.NextFloat();
        waves.push_back(wave);
    }
    // NextWave advances before it spawns, so its first call brings wave 1; it reaches wave 0 only
    // after the list wraps.
    strengthThreshold = waves.empty() ? 0.0f : waves.front().strength;
    difficultyFactor = 0.0f;
    currentWave = 0;
}

void SIM_SurvivalMode::Update()
{
    SIM_Fleet* enemy = battle_.GetEnemyFleet();
    SIM_Fleet* player = battle_.GetPlayerFleet();
    if (enemy == nullptr || player == nullptr)
    {
        return;
    }
    if (enemy->currentStrength < strengthThreshold)
    {
        NextWave();
    }
    if (battle_.timeSinceLastKill > 180000.0f)
    {
        NextWave();
        // Without this reset the limit would stay exceeded and a wave would arrive at each update
        // until the next kill.
        battle_.timeSinceLastKill = 0.0f;
    }
    if (player->defeated)
    {
        battle_.Defeat();
    }
}

void SIM_SurvivalMode::RestartWaveCycle()
{
    currentWave = 0;
    // Each new cycle adds 0.2, so the factor reaches its ceiling of 1 after five cycles.
    difficultyFactor = std::clamp(difficultyFactor + 0.2f, 0.0f, 1.0f);
}

void SIM_SurvivalMode::NextWave()
{
    ++currentWave;
    if (waves.empty() || currentWave > waves.back().index)
    {
        RestartWaveCycle();
    }
    if (waves.empty())
    {
        return;
    }
    const float s = GetCurrentWave().strength;
    // A wave of strength 100 gives a threshold of 100 in the first cycle, 180 at a factor of 0.2
    // and 500 at a factor of 1.
    strengthThreshold = s + s * 4.0f * difficultyFactor;
    SIM_DeployedFleet wave;
    wave.Load(GetCurrentWavePath(), battle_.GetScenario(), false);
    battle_.GetEnemyFleet()->CreateShips(wave, true);
    battle_.GetEnemyFleet()->UpdateClassesPresent();
}

const SIM_SurvivalWave& SIM_SurvivalMode::GetCurrentWave() const
{
    for (const SIM_SurvivalWave& wave : waves)
    {
        if (wave.index == currentWave)
        {
            return wave;
        }
    }
    VLT_FATAL("Failed to find current wave");
}

std::string SIM_SurvivalMode::GetCurrentWaveDeployment() const
{
    const auto wave =
        std::find_if(waves.begin(), waves.end(),
                     [this](const SIM_SurvivalWave& w) { return w.index == currentWave; });
    return wave != waves.end() ? wave->deploymentName : std::string();
}

std::string SIM_SurvivalMode::GetCurrentWavePath() const
{
    const SIM_Scenario* scenario = battle_.GetScenario();
    if (scenario == nullptr || waves.empty())
    {
        return {};
    }
    // deployments/<scenario file stem>/<wave file> beside the scenarios folder.
    const std::string& path = scenario->filePath;
    // For example, "data/scenarios/alpha.txt" with the wave file "w2.txt" gives
    // "data/deployments/alpha/w2.txt". A dot before the last slash belongs to a folder name, so
    // such a path has no stem to use.
    const std::size_t folder = path.rfind("scenarios/");
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (folder == std::string::npos || slash == std::string::npos || dot == std::string::npos ||
        dot < slash)
    {
        return {};
    }
    const std::string stem = path.substr(slash + 1, dot - slash - 1);
    const std::string& name = GetCurrentWave().deploymentName;
    if (!IsSafePathPart(stem) || !IsSafePathPart(name))
    {
        return {};
    }
    return path.substr(0, folder) + "deployments/" + stem + "/" + name;
}

void SIM_SurvivalMode::AddScore(float value)
{
    if (battle_.state == SIM_BattleState::FIGHTING)
    {
        // The fraction is dropped at each call, so adding 2.9 twice gives 4, not 5.
        score += TruncateToInt(value);
    }
}
