#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/SIM_SurvivalWave.h"

class SIM_Battle;

// Feeds the enemy fleet wave after wave in a survival scenario and keeps the score. When the
// waves run out they start over, each cycle calling the next wave in earlier.
class SIM_SurvivalMode
{
public:
    explicit SIM_SurvivalMode(SIM_Battle& battle) : battle_(battle) {}

    // Reads the "waves" section of the scenario file.
    void LoadWaves(const std::string& scenarioPath);
    void ClearWaves() { waves.clear(); }
    void Update();
    void NextWave();
    void RestartWaveCycle();
    // Fatal ("Failed to find current wave") when there is none.
    const SIM_SurvivalWave& GetCurrentWave() const;
    // The current wave's fleet file name; empty before the waves are loaded.
    std::string GetCurrentWaveDeployment() const;
    // The current wave's fleet file beside the scenario (empty when unsafe).
    std::string GetCurrentWavePath() const;
    void AddScore(float value);

    std::int32_t currentWave = 0;
    float strengthThreshold = 0.0f;
    std::vector<SIM_SurvivalWave> waves;
    std::int32_t score = 0;
    float difficultyFactor = 0.0f;

private:
    SIM_Battle& battle_;
};
