#pragma once
#include <vector>

#include "battle/SIM_BattleView.h"

// The battle view of a battle nobody draws (tests, benchmarks, and whatever runs before the
// battle screen installs its own): drawn ships that follow the drawing rules without
// drawing, and shockwaves that push ships when they would start. It is also the view the
// battle hook falls back to.
class SIM_HeadlessBattleView : public SIM_BattleView
{
public:
    std::unique_ptr<SIM_DrawnShip> CreateDrawnShip(SIM_Ship& ship) override;
    void CreateShockWave(float radius, float durationMs, bool immediate, float x, float y) override;
    void UpdateEffects(SIM_Battle& battle, const SIM_BattleFrame& frame) override;
    void OnBattleSetUp(SIM_Battle& battle) override { shockWaves_.clear(); }
    void OnBattleEnded(SIM_Battle& battle) override {}
    // A ribbon's last point dies its fade time after the flight ended; smoke puffs die once
    // they have aged 256 units at the missile's last speed.
    bool UpdateMissileTrail(SIM_Missile& missile, const SIM_BattleFrame& frame) override;

private:
    struct ShockWave
    {
        float size = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
    };
    std::vector<ShockWave> shockWaves_;
};
