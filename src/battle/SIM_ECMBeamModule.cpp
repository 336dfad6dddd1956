/*
 * Runs a beam that works on one enemy missile at a time, as a cycle of two states. SlowUpdate
 * searches and, once a missile is in range, settles the outcome in advance and registers the
 * module with that missile; Update then counts battle time and applies the outcome when the time
 * is up. Both share jammedMissile, which outlives the jam, so OnMissileGone has to clear it when
 * that missile's flight ends.
 */
#include "battle/SIM_ECMBeamModule.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
}

SIM_ECMBeamModule::SIM_ECMBeamModule(SIM_ShipModuleType& moduleType)
    : SIM_TargetedModule(moduleType, nullptr)
{
    const GIniSection& config = moduleType.GetConfig();
    jamBeamWidth = config.GetFloat("beam_width", 0.0f);
    jamDuration = config.GetFloat("beam_duration", 0.0f);
    beamTexture = config.GetString("beam_texture");
    // Half the duration, so the beam swells and fades twice per jam: 2000 ms gives two pulses of
    // 1000 ms.
    pulsePeriod = jamDuration * 0.5f;
    returnToSender =
        config.HasKey("ecmpayload") && config.GetString("ecmpayload") == "RETURNTOSENDER";
    playerSelectable = false;
    pausesWhenCloaked = true;
    LoadSounds();
}

void SIM_ECMBeamModule::SetShip(SIM_Ship& owner)
{
    SIM_TargetedModule::SetShip(owner);
    // Taken after the base call, so it holds whatever maxRangeSq the base class leaves for this
    // ship.
    jamRangeSq = maxRangeSq;
}

void SIM_ECMBeamModule::SlowUpdate(float dt)
{
    if (ship->ecmShocked || jamState != SIM_JamState::SEARCHING)
    {
        return;
    }
    jammedMissile = nullptr;
    SIM_Missile* missile = ship->FindNearestEnemyMissile();
    if (missile == nullptr)
    {
        return;
    }
    float mx = 0.0f;
    float my = 0.0f;
    GetWorldPosition(mx, my);
    // The negated test also turns away a distance that is not a number; a missile exactly at the
    // range is refused too.
    if (!(DistanceSquared(mx, my, missile->x, missile->y) < jamRangeSq))
    {
        return;
    }
    jammedMissile = missile;
    jamState = SIM_JamState::JAMMING;
    // Rolled once here and read by Update only at the end: a draw of 0.6 succeeds, 0.8 fails.
    jamSucceeds = ship->GetBattle().GetRandom().Next() < kJamSuccessChance;
    jamElapsed = 0.0f;
    missile->AddJammer(this);
    pulseTimer = 0.0f;
    PlayFireSound(mx, my);
}

void SIM_ECMBeamModule::Update(const SIM_BattleFrame& frame)
{
    // While the ship is not fully visible jamElapsed stands still, and the jam later resumes where
    // it stopped.
    if (!ShipIsFullyVisible())
    {
        return;
    }
    const float dt = frame.frameTime;
    if (jamState == SIM_JamState::JAMMING)
    {
        // The jam runs on battle time, like the pulse of its drawn beam.
        jamElapsed += dt;
        if (jamElapsed >= jamDuration)
        {
            VLT_ASSERT(jammedMissile != nullptr);
            if (jammedMissile != nullptr && jamSucceeds)
            {
                // Read before the calls below, which may change these flags; only a missile that
                // could still be diverted earns the statistic.
                const bool diverted =
                    returnToSender ? jammedMissile->canBeReturned : !jammedMissile->scrambled;
                if (diverted)
                {
                    AddStatPrevented(jammedMissile->GetWarheadDamage());
                }
                if (returnToSender)
                {
                    jammedMissile->ReturnToSender();
                }
                else
                {
                    jammedMissile->Scramble();
                }
            }
            jamState = SIM_JamState::SEARCHING;
        }
        else
        {
            pulseTimer += dt;
            if (pulseTimer > pulsePeriod)
            {
                // One subtraction is enough: the jam ends at two periods, so the remainder is
                // always under one.
                pulseTimer -= pulsePeriod;
            }
            // Half a sine wave per period: with a period of 1000, a timer of 250 gives about 0.71
            // and 500 gives 1. The clamp takes off rounding just below 0 at the end of the wave.
            pulseAlpha =
                pulsePeriod > 0.0f
                    ? std::clamp(std::sin(180.0f * pulseTimer / pulsePeriod * kDegreesToRadians),
                                 0.0f, 1.0f)
                    : 1.0f;
            if (jammedMissile != nullptr)
            {
                aimWorldX = jammedMissile->x;
                aimWorldY = jammedMissile->y;
            }
            SnapTurretsToAimPoint();
        }
    }
    TrackHeldMissile(jammedMissile, frame);
}

void SIM_ECMBeamModule::OnMissileGone(const SIM_Missile& missile)
{
    if (jammedMissile != &missile)
    {
        return;
    }
    jammedMissile = nullptr;
    jamState = SIM_JamState::SEARCHING;
}
