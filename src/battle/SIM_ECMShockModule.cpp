/*
 * Fires a beam whose effect is decided at once, while its picture lives on for a time. Fire rolls
 * the hit, applies the shock and starts the beam's clocks; Update then only ages the beam and
 * keeps the turrets on the target until the time is up or the target is lost.
 */
#include "battle/SIM_ECMShockModule.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"

SIM_ECMShockModule::SIM_ECMShockModule(SIM_ShipModuleType& moduleType, SIM_ShipOrders* shipOrders)
    : SIM_TargetedModule(moduleType, shipOrders)
{
    const GIniSection& config = moduleType.GetConfig();
    shockBeamDuration = config.GetFloat("beam_duration", 0.0f);
    beamTexture = config.GetString("beam_texture");
    shockBeamWidth = config.GetFloat("beamwidth", 0.0f);
    ecmStrength = config.GetFloat("ecm_strength", 0.0f);
    shockDuration = config.GetFloat("shock_duration", 0.0f);
    noFighterTargets = true;
    LoadSounds();
}

void SIM_ECMShockModule::Fire()
{
    SIM_TargetedModule::Fire();
    if (target == nullptr)
    {
        return;
    }
    // Restarted by each shot, so firing again while a beam still shows extends it.
    shockElapsed = 0.0f;
    shockScroll = 0.0f;
    shockFiring = true;
    // The shock is tried only after a successful roll, and the statistic counts only shocks that
    // ApplyECMShock reports as taken.
    if (ship->GetBattle().GetRandom().Next() < GetHitChance(*target) &&
        target->ApplyECMShock(shockDuration, ecmStrength, this))
    {
        AddStatEffect();
    }
    // No fire sound of its own: a shock is heard in the crackle of the ship it takes.
}

void SIM_ECMShockModule::Update(const SIM_BattleFrame& frame)
{
    SIM_TargetedModule::Update(frame);
    // The base update has already run; only the beam's clocks and the turrets wait for the ship to
    // be fully visible.
    if (!ShipIsFullyVisible())
    {
        return;
    }
    if (target != nullptr)
    {
        UpdateAimWorldPoint();
    }
    if (shockFiring)
    {
        shockElapsed += frame.frameTime;
        if (shockElapsed >= shockBeamDuration || target == nullptr)
        {
            shockFiring = false;
        }
        shockScroll += frame.frameTime;
        if (shockScroll > 250.0f)
        {
            // Keeps the overshoot so the scroll stays even: 240 plus a 16 ms frame gives 256,
            // which becomes 6.
            shockScroll -= 250.0f;
        }
        // Tested again because the beam may have ended just above.
        if (shockFiring)
        {
            SnapTurretsToAimPoint();
        }
    }
    UpdateTurrets(frame);
}
