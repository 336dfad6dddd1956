/*
 * Ties a particle emitter to a point of a ship. The constructor creates it at the point's world
 * position; each Render then decides whether the spray may show, ages it, moves it to where the
 * point is now and hands it its opacity. Time spent cloaked, warping or retreated does not count
 * towards the lifetime, since those checks return before the ageing.
 */
#include "render/GUI_ShipEmmiter.h"

#include <algorithm>

#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_Ship.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleEmmiter.h"

GUI_ShipEmmiter::GUI_ShipEmmiter(SIM_Ship& ship, const std::string& config, float lifetime,
                                 float localX, float localY, float dirX, float dirY)
    : ship_(ship), localX_(localX), localY_(localY), lifetime_(lifetime)
{
    childLayer = 2;
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(localX_, localY_, wx, wy);
    emmiter_ = CreateParticleEmmiter(config, wx, wy, dirX, dirY);
}

GUI_ShipEmmiter::~GUI_ShipEmmiter() = default;

void GUI_ShipEmmiter::Render()
{
    if (expired_ || !emmiter_)
    {
        return;
    }
    if (ship_.cloakModule != nullptr && ship_.cloakModule->cloakState != SIM_CloakState::UNCLOAKED)
    {
        return;
    }
    if (ship_.state == SIM_ShipState::WARPING || ship_.state == SIM_ShipState::RETREATED)
    {
        return;
    }
    float intensity = 1.0f;
    // An endless spray skips this block, so its emission rate does not follow the ship's speed
    // either.
    if (lifetime_ != -1.0f)
    {
        age_ += GetEffectClock().frameTime;
        if (age_ > lifetime_)
        {
            expired_ = true;
            return;
        }
        emmiter_->rateMultiplier = std::max(ship_.speed, 0.25f);
        // With a lifetime of 8, age 2 gives 1.5, clamped to 1; age 6 gives 0.5 and age 8 gives 0.
        intensity = std::clamp((1.0f - age_ / lifetime_) * 2.0f, 0.0f, 1.0f);
    }
    ship_.LocalToWorld(localX_, localY_, emmiter_->x, emmiter_->y);
    if (smallestZoom > 0.0f)
    {
        if (UpdateZoomAlpha(GetBattleMap().zoom))
        {
            intensity_ = zoomAlpha * intensity;
            emmiter_->alphaMultiplier = intensity_;
            emmiter_->Render();
        }
        else
        {
            // Out of its zoom range the emitter is still updated, without being drawn.
            emmiter_->UpdateOnly();
        }
        return;
    }
    intensity_ = intensity;
    emmiter_->alphaMultiplier = intensity_;
    emmiter_->Render();
}
