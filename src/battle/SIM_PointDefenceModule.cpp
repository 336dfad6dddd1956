/*
 * Runs a cycle of three states that share one timer, charge. SlowUpdate claims a missile and goes
 * from READY to ENGAGING; Update waits out the beam, has ResolveInterception roll for the kill,
 * and then times the reload back to READY. A claim has two ends, engagedMissile here and engagedBy
 * on the missile, and both must be let go or the missile stays barred to other modules.
 * ReleaseMissile clears only this module's end.
 */
#include "battle/SIM_PointDefenceModule.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_PDScannerModule.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
// The ship's scanners kept the point defence off a decoy and on a real missile: what that shot
// kept off is theirs too, shared by what each adds to the ship's accuracy.
void BookScannerShares(const SIM_Ship& ship, float prevented)
{
    // Also keeps the division below from dividing by zero.
    if (prevented <= 0.0f || ship.scannerAccuracy <= 0.0f)
    {
        return;
    }
    for (const auto& module : ship.modules)
    {
        if (auto* scanner = dynamic_cast<SIM_PDScannerModule*>(module.get()))
        {
            // With 40 prevented and a ship accuracy of 0.5, a scanner that adds 0.3 at a stack
            // factor of 1 is credited with 40 x 0.3 / 0.5 = 24.
            scanner->AddStatPrevented(prevented * scanner->scannerAccuracy * scanner->stackFactor /
                                      ship.scannerAccuracy);
        }
    }
}
} // namespace

SIM_PointDefenceModule::SIM_PointDefenceModule(SIM_ShipModuleType& moduleType)
    : SIM_TargetedModule(moduleType, nullptr)
{
    const GIniSection& config = moduleType.GetConfig();
    pdBeamDuration = config.GetFloat("beam_duration", 0.0f);
    beamTexture = config.GetString("beam_texture");
    pdBeamWidth = config.GetFloat("beam_width", 0.0f);
    pausesWhenCloaked = true;
    playerSelectable = false;
}

SIM_PointDefenceModule::~SIM_PointDefenceModule()
{
    // Otherwise the missile would keep a pointer to a destroyed module. During a battle reset the
    // missile is not touched, so the order in which the two are destroyed does not matter then.
    if (engagedMissile != nullptr && ship != nullptr && !ship->GetBattle().IsResetting())
    {
        engagedMissile->engagedBy = nullptr;
    }
}

void SIM_PointDefenceModule::SetShip(SIM_Ship& owner)
{
    // The base class goes first, so that the range set below replaces whatever it chose.
    SIM_TargetedModule::SetShip(owner);
    // Missiles are met at the module's own range, whatever the scenario does to guns.
    maxRange = type->GetConfig().GetFloat("max_range", 0.0f);
}

float SIM_PointDefenceModule::GetKillChance(float missileSpeed) const
{
    // A tracking speed of 6 against a missile speed of 0.4 gives 6 / 12 = 0.5; at speed 0.1 the
    // result of 2 is cut to 0.95. A missile that stands still counts as 1 before the clamp, which
    // avoids a division by zero.
    const float chance = missileSpeed > 0.0f ? trackingSpeed / (missileSpeed * 30.0f) : 1.0f;
    return std::clamp(chance, 0.05f, 0.95f);
}

void SIM_PointDefenceModule::ReleaseMissile()
{
    // Leaves the missile's engagedBy alone, so that end is up to the caller. The module pays for a
    // full reload even if its beam had only just begun.
    engagedMissile = nullptr;
    decoyPassedOver = false;
    charge = 0.0f;
    pdState = SIM_PointDefenceState::RELOADING;
}

void SIM_PointDefenceModule::SlowUpdate(float dt)
{
    if (ship == nullptr || ship->ecmShocked || pdState != SIM_PointDefenceState::READY)
    {
        return;
    }
    bool passedDecoy = false;
    // Only the nearest missile is considered: if it is out of range or already held, the module
    // waits for a later slow update and does not try the next one.
    SIM_Missile* missile = ship->FindNearestEnemyMissile(passedDecoy);
    if (missile == nullptr)
    {
        return;
    }
    float mx = 0.0f;
    float my = 0.0f;
    GetWorldPosition(mx, my);
    if (Distance(mx, my, missile->x, missile->y) < maxRange && missile->engagedBy == nullptr)
    {
        // Both ends of the claim are set together, and charge restarts because from here it
        // measures the beam.
        missile->engagedBy = this;
        charge = 0.0f;
        engagedMissile = missile;
        decoyPassedOver = passedDecoy;
        pdState = SIM_PointDefenceState::ENGAGING;
        RecordStatCode(0);
        ship->combatStats.shotsFired += 1;
        aimWorldX = missile->x;
        aimWorldY = missile->y;
        SnapTurretsToAimPoint();
    }
}

void SIM_PointDefenceModule::Update(const SIM_BattleFrame& frame)
{
    // While the ship's cloak is not fully down the point defence neither reloads nor fires.
    if (!ShipIsFullyVisible())
    {
        return;
    }
    // Time also counts while the ship is shocked; only the state changes below are held up. A
    // reload that runs out during the shock is therefore completed on the first frame after it.
    charge += frame.frameTime;
    if (!ship->ecmShocked)
    {
        if (pdState == SIM_PointDefenceState::RELOADING)
        {
            // Damage stretches the reload up to three times: an interval of 1000 stays 1000 at
            // full health, is 2000 at half health and nears 3000 close to destruction.
            effectiveInterval = fireInterval * (1.0f + 2.0f * (1.0f - healthRatio));
            if (charge > effectiveInterval)
            {
                pdState = SIM_PointDefenceState::READY;
                charge = 0.0f;
            }
        }
        else if (pdState == SIM_PointDefenceState::ENGAGING && charge > pdBeamDuration)
        {
            charge = 0.0f;
            // Set before the roll, so a hit and a miss both lead to a reload and the engaging step
            // below is skipped in this frame.
            pdState = SIM_PointDefenceState::RELOADING;
            ResolveInterception();
        }
    }
    if (pdState == SIM_PointDefenceState::ENGAGING)
    {
        VLT_ASSERT(engagedMissile != nullptr);
        SnapTurretsToAimPoint();
    }
    TrackHeldMissile(engagedMissile, frame);
}

void SIM_PointDefenceModule::ResolveInterception()
{
    SIM_Missile* missile = engagedMissile;
    if (missile == nullptr)
    {
        return;
    }
    const float killChance = GetKillChance(missile->speed);
    // The shot the scanner won for a real missile, on average: whether this one kills is luck.
    if (decoyPassedOver && !missile->IsHarmlessDecoy())
    {
        // Booked before the roll and weighted by the chance: 0.6 against a warhead of 50 credits
        // the scanners with 30, hit or miss.
        BookScannerShares(*ship, killChance * missile->GetWarheadDamage());
    }
    decoyPassedOver = false;
    if (ship->GetBattle().GetRandom().Next() < killChance)
    {
        // The warhead's damage is read before the missile explodes.
        AddStatPrevented(missile->GetWarheadDamage());
        missile->Explode();
        engagedMissile = nullptr;
        RecordHit();
        return;
    }
    // After a miss the missile is free again for another point defence, or for this one once it
    // has reloaded.
    if (missile->engagedBy == this)
    {
        missile->engagedBy = nullptr;
    }
    engagedMissile = nullptr;
    charge = 0.0f;
    pdState = SIM_PointDefenceState::RELOADING;
}
