#pragma once
#include <memory>
#include <vector>

#include "battle/SIM_TargetedModule.h"

class SIM_TractorProjector;

// A turret of tractor projectors (the data item `projectors`, at least one). Each projector
// chooses and holds its own ship; a held ship is slowed, cannot leave the battlefield, and a
// held fighter becomes a preferred target. The module never uses the weapons' target choice.
class SIM_TractorModule : public SIM_TargetedModule
{
public:
    explicit SIM_TractorModule(SIM_ShipModuleType& type);
    ~SIM_TractorModule() override;

    void Initialise() override;
    void SetShip(SIM_Ship& owner) override;
    void SlowUpdate(float dt) override;
    void Update(const SIM_BattleFrame& frame) override;
    void ApplyAnomalies() override;
    // The lowest power of its projectors (1 without any).
    float GetChargeRatio() const override;
    void ForgetShip(const SIM_Ship& other) override;
    // Every projector lets go of its ship.
    void ReleaseAll();

    std::vector<std::unique_ptr<SIM_TractorProjector>> projectors;
    int projectorCount = 1;
};
