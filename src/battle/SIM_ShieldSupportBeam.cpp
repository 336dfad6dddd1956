/*
 * Feeds a weak friendly shield from a capacitor. SlowUpdate chooses the friend, Fire opens the
 * beam and marks the friend as supported, and Update then moves energy frame by frame until a stop
 * condition holds; while no beam runs, Update refills the capacitor instead. The supporting flag
 * and the friend's supportedBy pointer must change together, so a beam ends through
 * StopSupporting, except in ForgetShip, where the friend itself is going away.
 */
#include "battle/SIM_ShieldSupportBeam.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
constexpr float kRetargetTime = 2000.0f;
constexpr float kSupportLimit = 0.8f;
} // namespace

SIM_ShieldSupportBeam::SIM_ShieldSupportBeam(SIM_ShipModuleType& moduleType)
    : SIM_TargetedModule(moduleType, nullptr)
{
    const GIniSection& config = moduleType.GetConfig();
    texture = config.GetString("texture");
    beamWidth = config.GetFloat("beamwidth", 0.0f);
    pulseDuration = config.GetFloat("pulseduration", 0.0f);
    beamRate = config.GetFloat("ssb_beamrate", 0.0f);
    rechargeRate = config.GetFloat("ssb_rechargerate", 0.0f);
    capacitorSize = config.GetFloat("capacitorsize", 0.0f);
    capacitor = capacitorSize;
    minCapToDischarge = config.GetFloat("mincaptodischarge", 0.0f);
    // The player cannot hand this module a target: SIM_Ship::SetFireTarget passes over modules
    // that are not selectable.
    playerSelectable = false;
}

SIM_ShieldSupportBeam::~SIM_ShieldSupportBeam()
{
    // In a battle reset the friend may be gone before this module, so target is not touched then.
    if (ship != nullptr && !ship->GetBattle().IsResetting())
    {
        StopSupporting();
    }
}

bool SIM_ShieldSupportBeam::ShieldWantsSupport(const SIM_Ship& friendShip)
{
    if (!friendShip.hasShield || friendShip.shield == nullptr)
    {
        return false;
    }
    const float fraction = friendShip.shield->fraction;
    return fraction > 0.0f && fraction < kSupportLimit;
}

void SIM_ShieldSupportBeam::SlowUpdate(float dt)
{
    // Counts on during a beam as well, so after one that lasted over 2000 ms the next slow update
    // searches at once.
    retargetTimer += dt;
    if (!(retargetTimer > kRetargetTime) || supporting || ship == nullptr || ship->fleet == nullptr)
    {
        return;
    }
    retargetTimer = 0.0f;
    float mx = 0.0f;
    float my = 0.0f;
    GetWorldPosition(mx, my);
    SIM_Ship* best = nullptr;
    // Above any fraction that ShieldWantsSupport lets through, so the first eligible friend is
    // taken and later ones must be weaker to replace it.
    float lowest = 1.2f;
    for (SIM_Ship* candidate : ship->fleet->ships)
    {
        if (candidate == ship || candidate->IsFighter() || candidate->supportedBy != nullptr ||
            candidate->state != SIM_ShipState::ACTIVE || !ShieldWantsSupport(*candidate) ||
            DistanceSquared(mx, my, candidate->x, candidate->y) > maxRangeSq)
        {
            continue;
        }
        if (candidate->shield->fraction < lowest)
        {
            lowest = candidate->shield->fraction;
            best = candidate;
        }
    }
    // With no candidate the earlier target stays, and Fire checks it again before using it.
    if (best != nullptr)
    {
        // A friend, not a foe: it joins no attackers list.
        target = best;
        aimPoint = nullptr;
    }
}

void SIM_ShieldSupportBeam::Fire()
{
    if (ship->ecmShocked || !ShipIsFullyVisible() || supporting || capacitor < minCapToDischarge ||
        target == nullptr || target->supportedBy != nullptr || !ShieldWantsSupport(*target))
    {
        return;
    }
    charge = 0.0f;
    beamTimer = 0.0f;
    supporting = true;
    target->SetSupportedBy(*this);
    SIM_LooksRandom& looks = ship->GetBattle().GetLooksRandom();
    for (float& phase : pulsePhase)
    {
        // A random start for each slot keeps the turrets from pulsing in step.
        phase = looks.Range(0.0f, pulseDuration);
    }
}

void SIM_ShieldSupportBeam::StopSupporting()
{
    if (!supporting)
    {
        return;
    }
    beamTimer = 0.0f;
    supporting = false;
    if (target != nullptr)
    {
        target->ClearSupportedBy(*this);
    }
}

void SIM_ShieldSupportBeam::Update(const SIM_BattleFrame& frame)
{
    const float dt = frame.frameTime;
    SIM_TargetedModule::Update(frame);
    if (supporting)
    {
        float mx = 0.0f;
        float my = 0.0f;
        GetWorldPosition(mx, my);
        const SIM_Shield* shield = target != nullptr ? target->shield.get() : nullptr;
        if (capacitor <= 0.0f || healthRatio <= 0.0f || target == nullptr ||
            target->state != SIM_ShipState::ACTIVE ||
            DistanceSquared(mx, my, target->x, target->y) > maxRangeSq || shield == nullptr ||
            shield->state != SIM_ShieldState::UP || shield->fraction >= 1.0f ||
            shield->fraction <= 0.0f)
        {
            StopSupporting();
        }
    }
    // Past the checks above, target and its shield are known to exist.
    if (supporting)
    {
        // The rate is per second and dt is in ms: a rate of 50 over a 20 ms frame gives 1, or less
        // when the capacitor holds less.
        const float energy = std::min(capacitor, beamRate / 1000.0f * dt);
        capacitor -= energy;
        if (energy > 0.0f)
        {
            // Only what the shield gained is credited; the capacitor pays the full energy either
            // way.
            const float before = target->shield->strength;
            target->shield->Recharge(energy);
            AddStatPrevented(target->shield->strength - before);
        }
        target->GetDrawnShip().FlashShield();
        aimWorldX = target->x;
        aimWorldY = target->y;
        SnapTurretsToAimPoint();
        beamTimer += dt;
        if (pulseDuration > 0.0f)
        {
            for (float& phase : pulsePhase)
            {
                phase = std::fmod(phase + dt, pulseDuration);
            }
        }
        return;
    }
    if (healthRatio > 0.0f)
    {
        // Damage slows the refill: 10 per second at half health gives 5 over 1000 ms, up to
        // capacitorSize.
        capacitor = std::min(capacitor + rechargeRate / 1000.0f * healthRatio * dt, capacitorSize);
    }
    UpdateTurrets(frame);
}

float SIM_ShieldSupportBeam::GetChargeRatio() const
{
    return capacitorSize > 0.0f ? std::clamp(capacitor / capacitorSize, 0.0f, 1.0f) : 0.0f;
}

void SIM_ShieldSupportBeam::ForgetShip(const SIM_Ship& other)
{
    if (target == &other)
    {
        // No ClearSupportedBy here, because that friend is being deleted.
        supporting = false;
        beamTimer = 0.0f;
    }
    SIM_TargetedModule::ForgetShip(other);
}
