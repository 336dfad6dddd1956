/*
 * Runs a ship's visible life without drawing it. InitFromDesign reads the ship's layer, shield
 * bubble, warp and break-up steps, so it has to come before Render and the destruction calls.
 * Render then advances the warp or the ship by its state, while BeginDestruction and
 * UpdateDestruction play the break-up that ends in Destroy and, for larger hulls, a shockwave
 * through the view.
 */
#include "battle/SIM_HeadlessDrawnShip.h"

#include <algorithm>

#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"

SIM_HeadlessDrawnShip::SIM_HeadlessDrawnShip(SIM_Ship& ship, SIM_BattleView& view)
    : ship_(ship), view_(view)
{
}

void SIM_HeadlessDrawnShip::InitFromDesign()
{
    drawLayer_ = ship_.IsFighter() ? 0 : 1;
    wantedDrawLayer_ = drawLayer_;
    defaultDrawLayer_ = drawLayer_;
    // A ship 100 by 60 gets 100 x 0.5 x 1.4 x 0.95 = 66.5.
    shieldRadius_ = std::max(ship_.width, ship_.height) * 0.5f * 1.4f * 0.95f;
    // Read once, here: a shield that comes up later does not give the ship a bubble.
    hasShield_ = ship_.shield && ship_.shield->state == SIM_ShieldState::UP;
    shieldRaised_ = true;
    warp_.Begin(ship_);
    steps_ = SIM_DestructionStep::OfHull(ship_);
}

void SIM_HeadlessDrawnShip::StartWarpOut()
{
    warp_.StartOut();
}

void SIM_HeadlessDrawnShip::Render(const SIM_BattleFrame& frame)
{
    if (ship_.docked)
    {
        return;
    }
    switch (ship_.state)
    {
    // A warping ship advances only its warp clock; the ship's own Render waits until it is active.
    case SIM_ShipState::WARPING:
        warp_.Update(frame.frameTime);
        break;
    case SIM_ShipState::ACTIVE:
    case SIM_ShipState::DYING:
    case SIM_ShipState::DESTROYED:
        ship_.Render(frame);
        break;
    case SIM_ShipState::RETREATED:
        break;
    }
}

void SIM_HeadlessDrawnShip::BeginDestruction()
{
    destructionClock_ = 0.0f;
    // Rearms the steps, so the break-up plays from its first one again.
    for (SIM_DestructionStep& step : steps_)
    {
        step.fired = false;
    }
}

void SIM_HeadlessDrawnShip::UpdateDestruction(const SIM_BattleFrame& frame)
{
    destructionClock_ += frame.frameTime;
    bool allFired = true;
    for (SIM_DestructionStep& step : steps_)
    {
        // One long frame can fire several steps: with the clock going from 90 to 510, those at 100
        // and 500 both push now.
        if (!step.fired && step.time <= destructionClock_)
        {
            step.fired = true;
            step.PushShips(ship_);
        }
        allFired = allFired && step.fired;
    }
    // A dying ship always dies: once its last step has fired, or at once without steps.
    if (!allFired)
    {
        return;
    }
    // Size, place and class are taken before Destroy, so the shockwave does not depend on what
    // that call leaves behind.
    const float w = ship_.width;
    const float x = ship_.x;
    const float y = ship_.y;
    const SIM_ShipClass shipClass = ship_.GetHullClass();
    ship_.Destroy();
    if (shipClass == SIM_ShipClass::CRUISER)
    {
        view_.CreateShockWave(3.0f * w, 1000.0f, false, x, y);
    }
    else if (shipClass == SIM_ShipClass::FRIGATE)
    {
        view_.CreateShockWave(3.0f * w, 400.0f, false, x, y);
    }
}
