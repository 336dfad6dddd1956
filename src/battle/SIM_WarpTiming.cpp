/*
 * Times one warp in two phases, a random wait and then the move, and sets the ship's state when
 * the move is over. Begin must come first, since Update does nothing without a ship. StartOut
 * reuses the drawn length and restarts both phases.
 */
#include "battle/SIM_WarpTiming.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Ship.h"

void SIM_WarpTiming::Begin(SIM_Ship& ship)
{
    ship_ = &ship;
    duration_ = ship.GetBattle().GetRandom().Next() * 200.0f + 500.0f;
}

void SIM_WarpTiming::StartOut()
{
    out_ = true;
    firstUpdate_ = true;
}

void SIM_WarpTiming::Update(float dt)
{
    if (ship_ == nullptr)
    {
        return;
    }
    if (firstUpdate_)
    {
        firstUpdate_ = false;
        elapsed_ = 0.0f;
        waited_ = 0.0f;
        phase_ = 0;
        delay_ = ship_->GetBattle().GetRandom().Next() * 50.0f + 50.0f;
    }
    if (phase_ == 0)
    {
        waited_ += dt;
        if (waited_ >= delay_)
        {
            // The call that ends the wait adds nothing to the move; what it overshot is dropped.
            phase_ = 1;
        }
        return;
    }
    elapsed_ += dt;
    if (elapsed_ > duration_)
    {
        // A warp-out ends with the ship gone and no blip on the minimap; it never comes back.
        ship_->state = out_ ? SIM_ShipState::RETREATED : SIM_ShipState::ACTIVE;
    }
}

float SIM_WarpTiming::Progress() const
{
    if (phase_ == 0 || duration_ <= 0.0f)
    {
        return 0.0f;
    }
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}
