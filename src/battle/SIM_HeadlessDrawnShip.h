#pragma once
#include <vector>

#include "battle/SIM_DestructionStep.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_WarpTiming.h"

class SIM_BattleView;
class SIM_Ship;

// The drawn-ship rules without drawing: the warp's timing (SIM_WarpTiming, as the drawn warp
// has it), a dying ship's blast glares push the ships around as its hull's explosion rows
// fire and it is destroyed once the last has fired, and the shield bubble
// is max(width, height) x 0.5 x 1.4 x 0.95; it exists when the ship's shield is up as the
// drawn ship is built, is raised from the start, and the shield lowers and raises it.
class SIM_HeadlessDrawnShip : public SIM_DrawnShip
{
public:
    SIM_HeadlessDrawnShip(SIM_Ship& ship, SIM_BattleView& view);

    void InitFromDesign() override;
    void StartWarpIn(float clock) override {}
    void StartWarpOut() override;
    void Render(const SIM_BattleFrame& frame) override;
    void UpdateDrawLayer() override { drawLayer_ = wantedDrawLayer_; }
    void UpdateDestruction(const SIM_BattleFrame& frame) override;
    void BeginDestruction() override;
    int GetDrawLayer() const override { return drawLayer_; }
    void SetWantedDrawLayer(int layer) override { wantedDrawLayer_ = layer; }
    void ResetWantedDrawLayer() override { wantedDrawLayer_ = defaultDrawLayer_; }
    float GetShieldRadius() const override { return shieldRadius_; }
    bool IsShieldRaised() const override { return hasShield_ && shieldRaised_; }
    void SetShieldRaised(bool raised) override { shieldRaised_ = raised; }
    void StartShieldCollapse() override { shieldRaised_ = false; }

private:
    SIM_Ship& ship_;
    SIM_BattleView& view_;
    int drawLayer_ = 1;
    int wantedDrawLayer_ = 1;
    int defaultDrawLayer_ = 1;
    float shieldRadius_ = 0.0f;
    bool hasShield_ = false;
    bool shieldRaised_ = false;
    SIM_WarpTiming warp_;
    // Break-up: the hull's explosion steps, in row order.
    std::vector<SIM_DestructionStep> steps_;
    float destructionClock_ = 0.0f;
};
