/*
 * Runs a module that aims at ships: it finds a target, charges between shots, fires when charge
 * and range allow, turns its turrets and books the results. SlowUpdate picks the target, taking an
 * ordered ship first and a scored search otherwise; Update runs each frame, builds up the charge
 * and calls Fire. The two halves share target, aimPoint and the timers. SetShip has to come before
 * Initialise, which finds the enemy fleet through the ship.
 */
#include "battle/SIM_TargetedModule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_DamageEvent.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_EngineModule.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_FleetPositionIndex.h"
#include "battle/SIM_Limpet.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_StatsDatabase.h"
#include "battle/SIM_TargetBoosterModule.h"
#include "battle/SIM_TargetManager.h"
#include "battle/SIM_TractorModule.h"
#include "battle/SIM_TractorProjector.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"
#include "engine/TextFunctions.h"

namespace
{
// A type with no usable fire cycle is reported once, however many ships carry it.
void ReportUnusableFireCycle(const SIM_ShipModuleType& type)
{
    // Lives as long as the program, so a type name is reported once over all battles; insert says
    // whether the name is new.
    static std::set<std::string> reported;
    if (reported.insert(type.name).second)
    {
        VLT_WARNING(FormatText("%s: fire_interval or salvo_interval is 0 or less; the weapon "
                               "never fires",
                               type.name.c_str()));
    }
}

// A ship whose targeted modules aim at the given ship.
bool HasWeaponTargeting(const SIM_Ship& ship, const SIM_Ship& victim)
{
    for (const SIM_TargetedModule* module : ship.targetedModules)
    {
        if (module->target == &victim)
        {
            return true;
        }
    }
    return false;
}

// Books a gain in equal shares on the distinct modules behind the sources (several beams or
// limpets may come from one module); a loss is not booked.
template <class Sources, class OwnerOf>
void BookEvenShares(const Sources& sources, OwnerOf ownerOf, float gained)
{
    if (gained <= 0.0f)
    {
        return;
    }
    // decltype only names the type, so front() is not called and an empty list does no harm.
    std::vector<decltype(ownerOf(sources.front()))> owners;
    for (const auto* source : sources)
    {
        auto* owner = ownerOf(source);
        // Counts a module once however many sources it has: a gain of 12 from three beams, two of
        // them from one module, gives 6 to each of the two modules.
        if (std::find(owners.begin(), owners.end(), owner) == owners.end())
        {
            owners.push_back(owner);
        }
    }
    for (auto* owner : owners)
    {
        owner->stats->bonusDamage += gained / static_cast<float>(owners.size());
    }
}
} // namespace

// Reads the type's settings, with 0 for a missing number. The timers and the starting charge are
// not set here, since they need the battle's random numbers; SetShip draws them.
SIM_TargetedModule::SIM_TargetedModule(SIM_ShipModuleType& moduleType, SIM_ShipOrders* shipOrders)
    : SIM_ShipModule(moduleType), orders(shipOrders)
{
    const GIniSection& config = moduleType.GetConfig();
    // Ranges are scaled by the battle's scenario when the module joins its ship.
    maxRange = config.GetFloat("max_range", 0.0f);
    optimumRange = config.GetFloat("optimum_range", 0.0f);
    minRange = config.GetFloat("min_range", 0.0f);
    maxRangeSq = maxRange * maxRange;
    minRangeSq = minRange * minRange;
    fireInterval = config.GetFloat("fire_interval", 0.0f);
    trackingSpeed = config.GetFloat("tracking_speed", 0.0f);
    // Kept as the value without any boost, so that BookHitChanceShares can tell what the target
    // boosters added.
    baseTrackingSpeed = trackingSpeed;
    shieldPenetration = config.GetFloat("shield_penetration", 0.0f);
    armourPenetration = config.GetFloat("armour_penetration", 0.0f);
    turretSize = config.GetFloat("turretsize", 0.0f);
    autoTarget = true;
    target = nullptr;
    if (config.HasKey("salvo_size"))
    {
        hasSalvo = true;
        // Text that is no number gives 0. With a size of 0 or 1, Fire ends the salvo on every shot
        // and each wait is the salvo interval.
        salvoSize = std::atoi(config.GetString("salvo_size").substr(0, 63).c_str());
        salvoInterval = config.GetFloat("salvo_interval", 0.0f);
    }
    if (config.HasKey("fire_while_camoflaged"))
    {
        fireWhileCloaked =
            std::atoi(config.GetString("fire_while_camoflaged").substr(0, 63).c_str()) != 0;
    }
    pausesWhenCloaked = true;
    // The first shot waits for the plain interval; Fire sets a new one after each shot.
    shotInterval = fireInterval;
    // Without a positive interval the extra-shot loop of a long frame would never end.
    fireCycleValid_ = fireInterval > 0.0f && (!hasSalvo || salvoInterval > 0.0f);
    if (!fireCycleValid_)
    {
        ReportUnusableFireCycle(moduleType);
    }
    // This manager has no owner ship, and SetTargetPoint asserts one, so it is meant for ship
    // targets only.
    fireTargetManager =
        std::make_unique<SIM_TargetManager>(nullptr, SIM_TargetManager::OwnerKind::MODULE);
}

SIM_TargetedModule::~SIM_TargetedModule() = default;

// Spreads the modules' first searches and shots over time; with equal starts they would all fall
// on the same frames. The order of the three draws matters, because the battle's generator is
// shared and a swap changes what each timer gets.
void SIM_TargetedModule::TakeStartingDraws(SIM_BattleRandom& random)
{
    retargetTimer = random.Next() * kRetargetInterval;
    tallyTimer = random.Next() * kRetargetInterval;
    charge = random.Next() * fireInterval;
}

void SIM_TargetedModule::SetShip(SIM_Ship& owner)
{
    // First of all: the draws a module took as it was built, now from its ship's battle.
    TakeStartingDraws(owner.GetBattle().GetRandom());
    SIM_ShipModule::SetShip(owner);
    owner.targetedModules.push_back(this);
    const SIM_Scenario* scenario = owner.GetBattle().GetScenario();
    // A battle without a scenario leaves the ranges as configured.
    const float multiplier =
        scenario ? scenario->GetMultiplier(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER) : 1.0f;
    const GIniSection& config = type->GetConfig();
    // Starts from the configured value, not from the member, so the factor goes in once: 800 with
    // a multiplier of 0.5 gives 400.
    maxRange = config.GetFloat("max_range", 0.0f) * multiplier;
    optimumRange = config.GetFloat("optimum_range", 0.0f) * multiplier;
    // The square has to follow its range, because the range tests read only the square.
    maxRangeSq = maxRange * maxRange;
}

// Turns the orders into flags so that scoring needs no text lookup per candidate. A later change
// of the orders reaches these flags only when this runs again. Without orders it returns early and
// leaves the enemy fleet unset.
void SIM_TargetedModule::Initialise()
{
    if (orders == nullptr)
    {
        return;
    }
    enemyFleet = ship != nullptr && ship->fleet != nullptr ? ship->fleet->enemy : nullptr;
    VLT_ASSERT(enemyFleet != nullptr);
    orderCoOperative = orders->HasOrder("CO_OPERATIVE");
    orderVulture = orders->HasOrder("VULTURE");
    orderRescuer = orders->HasOrder("RESCUER");
    orderRetaliate = orders->HasOrder("RETALIATE");
    if (type->classname == "SIM_MissileModule")
    {
        isMissileModule = true;
        // Lets ScoreCandidate turn away ships without a shield, on which this warhead would be
        // wasted.
        isShieldDisruptor = type->GetConfig().GetString("warhead") == "SHIELD_DISRUPTOR";
    }
    orderAttackFighters = orders->HasOrder("ATTACK_FIGHTERS");
    orderAttackFrigates = orders->HasOrder("ATTACK_FRIGATES");
    orderAttackCruisers = orders->HasOrder("ATTACK_CRUISERS");
}

// Damage slows the weapon down: at full health the wait is shotInterval, at half health twice
// that, and close to destruction nearly three times. A shotInterval of 1000 at half health gives
// 1000 + 2000 * 0.5 = 2000.
float SIM_TargetedModule::ComputeEffectiveInterval() const
{
    const float damage = 1.0f - healthRatio;
    return shotInterval + 2.0f * shotInterval * damage;
}

void SIM_TargetedModule::Update(const SIM_BattleFrame& frame)
{
    const float dt = frame.frameTime;
    // A destroyed turret fades to its wreck over a second of battle time.
    if (healthRatio <= 0.0f && turretFade > 0.0f)
    {
        turretFade -= dt * 0.001f;
        if (turretFade <= 0.0f)
        {
            for (int i = 0; i < kTurretSlots; ++i)
            {
                // From here on the angle is relative to the hull, so that the wreck turns with the
                // ship. Zeroing turretFade keeps this conversion from running a second time.
                turretRelAngle[i] = WrapAngle(turretAngle[i] - ship->heading);
            }
            turretFade = 0.0f;
        }
    }
    // Written as a negation so that a health that is not a number also stops the module.
    if (!(healthRatio > 0.0f) || !active)
    {
        return;
    }
    const SIM_Battle& battle = ship->GetBattle();
    // In a campaign the weapons do not even charge until the fighting state is reached.
    if (battle.campaign && battle.state != SIM_BattleState::FIGHTING)
    {
        return;
    }
    // A shocked ship's charge stands still but is not lost, and a frame without time does nothing.
    if (ship->ecmShocked || !(dt > 0.0f))
    {
        return;
    }
    // Charge builds up without a target too, so a weapon that has waited long enough fires as soon
    // as one comes into range.
    charge += dt;
    if (target == nullptr || !fireCycleValid_)
    {
        return;
    }
    // Only lets go of the target; finding the next one is left to SlowUpdate.
    if (target->IsOutOfPlay())
    {
        target = nullptr;
        return;
    }
    float mx = 0.0f;
    float my = 0.0f;
    GetWorldPosition(mx, my);
    // Range is measured from the module's own place on the ship, and squares are compared to avoid
    // the root.
    const float dsq = DistanceSquared(mx, my, target->x, target->y);
    if (!(minRangeSq < dsq && dsq < maxRangeSq))
    {
        return;
    }
    effectiveInterval = ComputeEffectiveInterval();
    if (!(charge > effectiveInterval))
    {
        return;
    }
    Fire();
    // Fire has just set a new shotInterval, so the old value no longer holds.
    effectiveInterval = ComputeEffectiveInterval();
    // A frame longer than the interval fires the shots it held.
    if (effectiveInterval < dt)
    {
        // With a frame of 100 and a steady interval of 30, the first shot leaves 70, the loop
        // fires twice more and leaves 40 and then 10, and the 10 becomes the charge for the next
        // frame.
        float rest = dt - effectiveInterval;
        // The interval is worked out afresh after each shot because it varies, and the null test
        // ends the loop if a shot loses the target.
        while (effectiveInterval < rest && target != nullptr)
        {
            Fire();
            effectiveInterval = ComputeEffectiveInterval();
            rest -= effectiveInterval;
        }
        if (rest > 0.0f)
        {
            charge = rest;
        }
    }
}

void SIM_TargetedModule::Fire()
{
    // Cleared ahead of the target test, so even a call without a target uses up the charge.
    charge = 0.0f;
    sinceFired[0] = 0.0f;
    VLT_ASSERT(target != nullptr);
    if (target == nullptr)
    {
        return;
    }
    // Delayed shots still queued for another aim point are dropped by FireDelayedShot once this
    // changes.
    aimPoint = target->NextDamagePoint();
    UpdateAimWorldPoint();
    // Every shot restarts the ship's time alive: it measures the time since it last fired.
    ship->timeAlive = 0.0f;
    float next = 0.0f;
    if (hasSalvo)
    {
        ++salvoCount;
        // With a salvo size of 3, shots one and two are followed by the short fire interval, and
        // shot three resets the count and brings the long pause.
        if (salvoCount < salvoSize)
        {
            next = fireInterval;
        }
        else
        {
            salvoCount = 0;
            // The pause varies so that equal weapons drift apart: a draw of 0.5 gives exactly the
            // salvo interval, a draw of 0 gives 0.8 of it.
            next = (0.8f + 0.4f * ship->GetBattle().GetRandom().Next()) * salvoInterval;
        }
    }
    else
    {
        next = (0.8f + 0.4f * ship->GetBattle().GetRandom().Next()) * fireInterval;
    }
    shotInterval = next;
    SnapTurretsToAimPoint();
    SIM_StatsDatabase::AddShipOnce(ship->combatStats.shipsFiredAt, *target);
}

void SIM_TargetedModule::UpdateAimWorldPoint()
{
    if (target == nullptr)
    {
        return;
    }
    // Without a damage point the shot goes for the ship's own position.
    if (aimPoint != nullptr)
    {
        target->LocalToWorld(aimPoint->x, aimPoint->y, aimWorldX, aimWorldY);
    }
    else
    {
        aimWorldX = target->x;
        aimWorldY = target->y;
    }
}

void SIM_TargetedModule::SlowUpdate(float dt)
{
    // A shocked ship neither searches nor ages its timers.
    if (ship->ecmShocked)
    {
        return;
    }
    fireTargetManager->Update();
    if (!fireTargetManager->Empty() &&
        fireTargetManager->Targets().front().kind == SIM_TargetRecord::Kind::SHIP)
    {
        // An ordered ship within reach ends the update here, so no scored search can replace it.
        if (TryOrderedTarget())
        {
            return;
        }
        // The ordered ship is still the target but can no longer be shot at. It is let go, while
        // the order stays in the manager and takes hold again once the ship is back in reach.
        if (fireTargetManager->Targets().front().ship == target)
        {
            retargetTimer = 0.0f;
            SIM_Ship* old = target;
            target = nullptr;
            OnTargetChanged(old);
            // Puts the timer past its limit so that the search below runs in this same call,
            // unless autoTarget is off.
            retargetTimer = kRetargetInterval + 1.0f;
        }
    }
    retargetTimer += dt;
    if (retargetTimer > kRetargetInterval && autoTarget)
    {
        // Pass 0 respects the class filter and the attack priorities; pass 1 drops both, so that a
        // weapon with no preferred enemy in range still fires at something.
        AcquireTarget(0);
        if (target == nullptr)
        {
            AcquireTarget(1);
        }
    }
    // A target out of play, or a decoy its projector has recalled, gives way at once.
    const auto* decoy = target != nullptr && target->IsDecoy()
                            ? static_cast<const SIM_DecoyShip*>(target)
                            : nullptr;
    // This search waits for neither the timer nor autoTarget, so even a module that holds its
    // target gets a new one here.
    if (target != nullptr && (target->IsOutOfPlay() || (decoy != nullptr && !decoy->deployed)))
    {
        target = nullptr;
        aimPoint = nullptr;
        AcquireTarget(0);
        if (target == nullptr)
        {
            AcquireTarget(1);
        }
    }
    tallyTimer += dt;
    if (tallyTimer > kRetargetInterval)
    {
        tallyTimer = 0.0f;
        PurgeMissTally();
    }
}

// Makes the ordered ship the target if it can be shot at now. False leaves both the order and the
// current target as they were, and the caller decides what to do.
bool SIM_TargetedModule::TryOrderedTarget()
{
    VLT_ASSERT(!fireTargetManager->Empty());
    if (fireTargetManager->Empty())
    {
        return false;
    }
    SIM_Ship* ordered = fireTargetManager->Targets().front().ship;
    VLT_ASSERT(ordered != nullptr);
    if (ordered == nullptr || ordered->docked || ordered->state == SIM_ShipState::WARPING ||
        ordered->state == SIM_ShipState::RETREATED)
    {
        return false;
    }
    float mx = 0.0f;
    float my = 0.0f;
    GetWorldPosition(mx, my);
    const float dsq = DistanceSquared(mx, my, ordered->x, ordered->y);
    if (dsq < minRangeSq || dsq > maxRangeSq)
    {
        return false;
    }
    // Holds off the scored search for a full interval after the order stops applying, unless the
    // caller forces one.
    retargetTimer = 0.0f;
    SIM_Ship* previous = target;
    target = ordered;
    // Telling the ship again about the same target would needlessly pick a new aim point, so only
    // a real change is passed on.
    if (previous != target)
    {
        OnTargetChanged(previous);
    }
    return true;
}

// Call this after target has been changed. It takes the ship off the old target's attackers and
// puts it on the new one's, then has each work out its threat again, since scoring reads that
// value.
void SIM_TargetedModule::OnTargetChanged(SIM_Ship* oldTarget)
{
    if (oldTarget != nullptr)
    {
        std::erase(oldTarget->attackers, ship);
        oldTarget->UpdateThreat();
    }
    if (target != nullptr)
    {
        target->AddAttacker(*ship);
        target->UpdateThreat();
        aimPoint = target->NextDamagePoint();
    }
}

// Keeps the attacker lists in step with target. Setting the same ship again changes nothing, so
// the aim point survives a search that confirms the current target.
void SIM_TargetedModule::SetTarget(SIM_Ship* newTarget)
{
    SIM_Ship* old = target;
    target = newTarget;
    if (old != target)
    {
        OnTargetChanged(old);
    }
}

// Makes the best scoring enemy the target, or null when none qualifies. The pass decides how
// strict the choice is: only pass 0 uses the class filter and the priorities.
void SIM_TargetedModule::AcquireTarget(int pass)
{
    if (enemyFleet == nullptr)
    {
        return;
    }
    // A docked ship aims at nothing, whatever is in range.
    if (ship->docked)
    {
        target = nullptr;
        return;
    }
    const bool filter = pass == 0 && classFilter;
    float mx = 0.0f;
    float my = 0.0f;
    GetWorldPosition(mx, my);
    SIM_Ship* best = nullptr;
    // Only ships within range can score, so the fleet's position index narrows the search
    // once the ships stand still; the walk of the list gives the same answer.
    const SIM_FleetPositionIndex* positions = enemyFleet->SettledPositions();
    // The index needs a real radius and centre; with an infinite or invalid number the walk takes
    // over.
    if (positions != nullptr && std::isfinite(maxRangeSq) && maxRangeSq >= 0.0f &&
        std::isfinite(mx) && std::isfinite(my))
    {
        best = ChooseTargetNear(*positions, pass, filter, mx, my);
        SIM_Battle& battle = ship->GetBattle();
        // In this mode both searches run, their agreement is counted, and the walk's answer is the
        // one used.
        if (battle.GetTargetLookup() == SIM_AvoiderIndex::Lookup::CHECKED)
        {
            SIM_Ship* walked = ChooseTargetByWalk(pass, filter, mx, my);
            battle.CountTargetLookup(walked == best);
            best = walked;
        }
    }
    else
    {
        best = ChooseTargetByWalk(pass, filter, mx, my);
    }
    // Restarted even when nothing was found, so an empty search is not repeated at every slow
    // update.
    retargetTimer = 0.0f;
    SetTarget(best);
}

SIM_Ship* SIM_TargetedModule::ChooseTargetByWalk(int pass, bool filter, float mx, float my) const
{
    // Starting below zero lets a score of 0 win, so a ship with priority 0 is still taken when
    // nothing better is in range. The strict comparison keeps the earlier ship on a tie.
    float bestScore = -1.0f;
    SIM_Ship* best = nullptr;
    for (SIM_Ship* candidate : enemyFleet->liveShips)
    {
        float score = 0.0f;
        if (ScoreCandidate(*candidate, pass, filter, mx, my, score) && score > bestScore)
        {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

SIM_Ship* SIM_TargetedModule::ChooseTargetNear(const SIM_FleetPositionIndex& positions, int pass,
                                               bool filter, float mx, float my) const
{
    // The walk keeps the first of the best in list order; so does the place in the list here.
    float bestScore = -1.0f;
    SIM_Ship* best = nullptr;
    std::uint32_t bestOrder = 0;
    // The index only narrows the field: ScoreCandidate tests the exact range again, so an entry
    // slightly too far away does no harm.
    positions.ForEachNear(mx, my, std::sqrt(maxRangeSq),
                          [&](const SIM_FleetPositionIndex::Entry& entry)
                          {
                              float score = 0.0f;
                              if (!ScoreCandidate(*entry.ship, pass, filter, mx, my, score))
                              {
                                  return;
                              }
                              // If the ships at places 7 and 3 of the list both score 1.5, place 3
                              // wins whichever is visited first, as it would in the walk.
                              if (score > bestScore || (score == bestScore && best != nullptr &&
                                                        entry.order < bestOrder))
                              {
                                  bestScore = score;
                                  best = entry.ship;
                                  bestOrder = entry.order;
                              }
                          });
    return best;
}

// Turns away ships that cannot or should not be shot at and adds up a score for the rest, where
// higher is better. The score means something only when the result is true, because one refusal
// comes after it has been partly filled.
bool SIM_TargetedModule::ScoreCandidate(const SIM_Ship& candidate, int pass, bool filter, float mx,
                                        float my, float& score) const
{
    if (candidate.docked || candidate.state == SIM_ShipState::WARPING ||
        candidate.state == SIM_ShipState::RETREATED)
    {
        return false;
    }
    // Out of range first: the cheapest test, and the one that turns most ships away.
    const float dsq = DistanceSquared(mx, my, candidate.x, candidate.y);
    if (dsq < minRangeSq || dsq > maxRangeSq)
    {
        return false;
    }
    const SIM_ShipClass shipClass = candidate.GetHullClass();
    if (shipClass == SIM_ShipClass::CRUISER && filter && !orderAttackCruisers)
    {
        return false;
    }
    if (shipClass == SIM_ShipClass::FRIGATE && filter && !orderAttackFrigates)
    {
        return false;
    }
    // Unlike the class filter, noFighterTargets also holds in pass 1.
    if (shipClass == SIM_ShipClass::FIGHTER &&
        (noFighterTargets || (filter && !orderAttackFighters)))
    {
        return false;
    }
    score = 1.0f;
    // A threat above 10 lowers the start, though co-operation can outweigh that: a threat of 12
    // gives 0.75 + 0.5 = 1.25.
    if (candidate.threat > 10.0f)
    {
        score = 0.75f;
    }
    // From the fourth miss on, the weapon leans towards other ships, until a quiet spell lets
    // PurgeMissTally drop the entry.
    if (GetMissTally(candidate) > 3)
    {
        score -= 0.5f;
    }
    // A fighter held by a tractor or weighed down by limpets is easy prey.
    if (shipClass == SIM_ShipClass::FIGHTER && !candidate.tractorBeams.empty())
    {
        score += 1.0f;
    }
    if (shipClass == SIM_ShipClass::FIGHTER && candidate.extraMass > 0.0f)
    {
        score += 1.0f;
    }
    if (orderCoOperative)
    {
        // Favours ships already under threat: a threat of 2 adds 0.25, and from 4 upwards the
        // bonus stays at 0.5.
        score += std::min(candidate.threat * 0.125f, 0.5f);
    }
    if (isShieldDisruptor && !candidate.hasShield)
    {
        return false;
    }
    if (orderVulture)
    {
        // The more damaged the ship, the larger the bonus: an integrity of 0.2 adds 0.4.
        score += (1.0f - candidate.integrity) * 0.5f;
    }
    if (orderRescuer)
    {
        // Fire sets timeAlive back to 0, so a low value marks a ship that has just fired. One that
        // fired 500 ago gets 0.375, and from 2000 on there is no bonus.
        const float t = std::min(candidate.timeAlive, 2000.0f);
        score += (1.0f - t / 2000.0f) * 0.5f;
    }
    if (orderRetaliate && HasWeaponTargeting(candidate, *ship))
    {
        score += 0.5f;
    }
    // A painted ship is a sure hit for missiles.
    if (isMissileModule && !candidate.targetPainters.empty())
    {
        score += 1.0f;
    }
    // Disarmed ships can wait, except for a vulture, which wants easy kills.
    if (!orderVulture && candidate.hasWorkingWeapons <= 0.0f)
    {
        score -= 0.5f;
    }
    score += GetHitChance(candidate);
    if (pass == 0)
    {
        // The priority scales the whole sum, so a score of 1.6 at priority 0.5 counts as 0.8.
        // Without orders every score in this pass becomes 0.
        score *= orders != nullptr ? orders->GetAttackPriority(&candidate) : 0.0f;
    }
    return true;
}

// Uses the tracking speed with any boost in it, at the victim's present speed and cloak state.
float SIM_TargetedModule::GetHitChance(const SIM_Ship& victim) const
{
    return HitChanceWith(victim, trackingSpeed, IsCloakedShip(victim));
}

// Only a complete cloak counts; a ship still fading in or out is treated as visible.
bool SIM_TargetedModule::IsCloakedShip(const SIM_Ship& victim)
{
    return victim.cloakModule != nullptr &&
           victim.cloakModule->cloakState == SIM_CloakState::CLOAKED;
}

float SIM_TargetedModule::HitChanceWith(const SIM_Ship& victim, float tracking, bool cloaked)
{
    return HitChanceAtSpeed(victim, victim.speed, tracking, cloaked);
}

float SIM_TargetedModule::HitChanceAtSpeed(const SIM_Ship& victim, float speed, float tracking,
                                           bool cloaked)
{
    float term = 1.0f;
    // A victim faster than the turret can follow is hit only by luck.
    if (tracking < speed)
    {
        term = 0.02f;
    }
    else if (tracking > 0.0f)
    {
        // Reached only with a positive tracking speed, which rules out a division by zero; with
        // tracking and speed both 0 the term stays 1.
        term = 1.0f - speed / tracking;
    }
    // A cloaked ship is hard to lock on to, however slowly it moves.
    if (cloaked)
    {
        term *= 0.25f;
    }
    // Width counts up to 256; even the narrowest ship keeps half the chance.
    const float size = std::clamp(victim.width / 256.0f, 0.0f, 1.0f);
    return (0.5f + 0.5f * size) * term;
}

// Credits the modules that changed this shot's hit chance. Each effect is taken away in turn, and
// the difference in chance times the damage is what it was worth. The effects are measured
// separately, so the credits need not add up to the damage.
void SIM_TargetedModule::BookHitChanceShares(const SIM_Ship& victim, float shotDamage) const
{
    if (shotDamage <= 0.0f)
    {
        return;
    }
    const bool cloaked = IsCloakedShip(victim);
    const float chance = HitChanceWith(victim, trackingSpeed, cloaked);
    if (cloaked)
    {
        // If the chance is 0.6 without the cloak and 0.15 with it, a shot of 40 credits the cloak
        // with 18.
        victim.cloakModule->AddStatPrevented(
            shotDamage * (HitChanceWith(victim, trackingSpeed, false) - chance));
    }
    // What a standing victim would have suffered beyond the present chance is credited to its
    // engines.
    BookSpeedShares(victim,
                    shotDamage * (HitChanceAtSpeed(victim, 0.0f, trackingSpeed, cloaked) - chance));
    BookSlowdownShares(victim, shotDamage, trackingSpeed, cloaked);
    // Also protects the division by the ship's boost below.
    if (ship == nullptr || ship->targetBoost <= 0.0f)
    {
        return;
    }
    // Shared among the boosters by what each adds to the ship's boost.
    const float gained = shotDamage * (chance - HitChanceWith(victim, baseTrackingSpeed, cloaked));
    for (const auto& module : ship->modules)
    {
        if (const auto* booster = dynamic_cast<const SIM_TargetBoosterModule*>(module.get()))
        {
            // Boosters adding 0.3 and 0.1 to a total of 0.4 share a gain of 8 as 6 and 2; a
            // destroyed one gets nothing, as its health is 0.
            const float share = booster->targetBoost * booster->stackFactor * booster->healthRatio /
                                ship->targetBoost;
            booster->stats->bonusDamage += gained * share;
        }
    }
}

// Takes two walks over the modules, since the total thrust must be known before it can be shared.
// Engines giving 50 and 150 share a prevented 20 as 5 and 15.
void SIM_TargetedModule::BookSpeedShares(const SIM_Ship& victim, float dodged)
{
    if (dodged <= 0.0f)
    {
        return;
    }
    // Shared among the engines by the thrust each gives now.
    float thrust = 0.0f;
    for (const auto& module : victim.modules)
    {
        if (const auto* engine = dynamic_cast<const SIM_EngineModule*>(module.get()))
        {
            thrust += engine->thrust;
        }
    }
    // A victim without thrust has no engine to credit, and the division below would fail.
    if (thrust <= 0.0f)
    {
        return;
    }
    for (const auto& module : victim.modules)
    {
        if (auto* engine = dynamic_cast<SIM_EngineModule*>(module.get()))
        {
            engine->AddStatPrevented(dodged * engine->thrust / thrust);
        }
    }
}

// Credits the tractors and limpets that slowed the victim with the extra chance this gave the
// shot. Each kind is compared with the speed the victim would have without it; if that makes no
// difference or a negative one, BookEvenShares books nothing.
void SIM_TargetedModule::BookSlowdownShares(const SIM_Ship& victim, float shotDamage,
                                            float tracking, bool cloaked)
{
    const float chance = HitChanceAtSpeed(victim, victim.speed, tracking, cloaked);
    BookEvenShares(
        victim.tractorBeams,
        [](const SIM_TractorProjector* beam) { return &beam->GetParentModule(); },
        shotDamage *
            (chance - HitChanceAtSpeed(victim, victim.speedWithoutTractors, tracking, cloaked)));
    BookEvenShares(
        victim.limpets, [](const SIM_Limpet* limpet) { return &limpet->GetLauncher(); },
        shotDamage *
            (chance - HitChanceAtSpeed(victim, victim.speedWithoutLimpets, tracking, cloaked)));
}

// Rises from 0.5 at no distance to 1 at the optimum range and falls back to 0.5 at the maximum.
// With an optimum of 400 and a maximum of 1000, both 200 and 700 give 0.75. Without an optimum
// range distance does not matter.
float SIM_TargetedModule::GetRangeFactor(float distance) const
{
    if (optimumRange <= 0.0f)
    {
        return 1.0f;
    }
    if (distance <= optimumRange)
    {
        return 0.5f + 0.5f * std::clamp(distance / optimumRange, 0.0f, 1.0f);
    }
    const float span = maxRange - optimumRange;
    // With no room between optimum and maximum, anything beyond the optimum gets the lowest
    // factor.
    const float beyond = span > 0.0f ? (distance - optimumRange) / span : 1.0f;
    return 1.0f - 0.5f * std::clamp(beyond, 0.0f, 1.0f);
}

// Looks at range alone, whatever the current target or charge may be. Fighters do not count, so a
// swarm of them by itself gives false.
bool SIM_TargetedModule::HasEnemyInRange() const
{
    if (healthRatio <= 0.0f || ship->ecmShocked || enemyFleet == nullptr)
    {
        return false;
    }
    float mx = 0.0f;
    float my = 0.0f;
    GetWorldPosition(mx, my);
    for (const SIM_Ship* enemy : enemyFleet->liveShips)
    {
        if (enemy->state == SIM_ShipState::WARPING || enemy->state == SIM_ShipState::RETREATED ||
            enemy->IsFighter())
        {
            continue;
        }
        const float dsq = DistanceSquared(mx, my, enemy->x, enemy->y);
        if (minRangeSq <= dsq && dsq <= maxRangeSq)
        {
            return true;
        }
    }
    return false;
}

float SIM_TargetedModule::GetChargeRatio() const
{
    if (target == nullptr || effectiveInterval <= 0.0f)
    {
        return 0.0f;
    }
    // Charge goes on growing while the target is out of range, so the ratio is held at 1.
    return std::clamp(charge / effectiveInterval, 0.0f, 1.0f);
}

void SIM_TargetedModule::GetLaunchPosition(float& wx, float& wy) const
{
    if (GetTurretCount() > 0)
    {
        GetTurretWorldPosition(0, wx, wy);
    }
    else
    {
        GetWorldPosition(wx, wy);
    }
}

void SIM_TargetedModule::GetTurretWorldPosition(int index, float& wx, float& wy) const
{
    VLT_ASSERT(index >= 0 && index < GetTurretCount());
    if (index < 0 || index >= GetTurretCount())
    {
        GetWorldPosition(wx, wy);
        return;
    }
    // The offsets are in the ship's own frame and turn with it.
    const auto& [tx, ty] = turretOffsets[static_cast<std::size_t>(index)];
    ship->LocalToWorld(tx, ty, wx, wy);
}

// Points the turrets at the aim point at once, without turning them at tracking speed. A module
// without turrets uses slot 0 for its own angle.
void SIM_TargetedModule::SnapTurretsToAimPoint()
{
    const int n = GetTurretCount();
    if (n == 0)
    {
        float mx = 0.0f;
        float my = 0.0f;
        GetWorldPosition(mx, my);
        turretAngle[0] = GetAngleBetween(mx, my, aimWorldX, aimWorldY);
        return;
    }
    for (int i = 0; i < n; ++i)
    {
        float tx = 0.0f;
        float ty = 0.0f;
        GetTurretWorldPosition(i, tx, ty);
        // Gives degrees in which 0 points to smaller y and 90 to larger x: a target straight along
        // x has an arc tangent of 0, so 180 - 90 = 90.
        float angle =
            (std::atan2(aimWorldY - ty, aimWorldX - tx) + 3.1415927f) * 57.295776f - 90.0f;
        // The sum can fall as low as -90, and one full turn brings it back to the range from 0 to
        // 360.
        if (angle < 0.0f)
        {
            angle += 360.0f;
        }
        turretAngle[i < kTurretSlots ? i : 0] = angle;
    }
}

void SIM_TargetedModule::TrackHeldMissile(const SIM_Missile* missile, const SIM_BattleFrame& frame)
{
    if (missile != nullptr)
    {
        // The own ship only serves as a target that is not null, so that UpdateTurrets turns to
        // the missile's position and not back to the ship's heading.
        target = ship;
        aimWorldX = missile->x;
        aimWorldY = missile->y;
    }
    else
    {
        target = nullptr;
    }
    UpdateTurrets(frame);
}

void SIM_TargetedModule::UpdateTurrets(const SIM_BattleFrame& frame)
{
    if (!frame.turrets || turretSize <= 0.0f || !(healthRatio > 0.0f))
    {
        return;
    }
    // A module without turrets still turns one angle, taken from its own position.
    const int n = std::max(1, GetTurretCount());
    // The turn allowed this frame grows with the frame's length, so turning looks the same at any
    // frame rate.
    const float step = trackingSpeed / 1.5f * frame.frameFactor;
    for (int i = 0; i < n; ++i)
    {
        float tx = 0.0f;
        float ty = 0.0f;
        if (GetTurretCount() == 0)
        {
            GetWorldPosition(tx, ty);
        }
        else
        {
            GetTurretWorldPosition(i, tx, ty);
        }
        // With no target the turrets swing back to face ahead.
        const float desired =
            target != nullptr ? GetAngleBetween(tx, ty, aimWorldX, aimWorldY) : ship->heading;
        float& angle = turretAngle[i < kTurretSlots ? i : 0];
        angle = TurnTowardsAngle(angle, desired, step);
    }
}

// Splits the comma-separated sound names. Empty parts are skipped, so "a,,b" and "a,b," both give
// two names, but blanks around a name are kept.
void SIM_TargetedModule::LoadSounds()
{
    fireSounds.clear();
    const std::string names = type->GetConfig().GetString("sound");
    std::size_t start = 0;
    while (start <= names.size() && !names.empty())
    {
        const std::size_t comma = names.find(',', start);
        const std::string name =
            names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!name.empty())
        {
            fireSounds.push_back(name);
        }
        if (comma == std::string::npos)
        {
            break;
        }
        start = comma + 1;
    }
    fireSoundVolume = type->GetConfig().GetFloat("soundvolume", 0.0f);
}

std::string SIM_TargetedModule::ChooseFireSound() const
{
    if (fireSounds.empty())
    {
        return {};
    }
    // A single sound is returned without taking a random number.
    if (fireSounds.size() == 1)
    {
        return fireSounds.front();
    }
    const int n = static_cast<int>(fireSounds.size());
    // The clamp keeps a draw that reaches the upper bound from indexing past the end.
    const int index = std::clamp(
        TruncateToInt(ship->GetBattle().GetRandom().RangeB(0.0f, static_cast<float>(n))), 0, n - 1);
    return fireSounds[static_cast<std::size_t>(index)];
}

int SIM_TargetedModule::PlayFireSound(float x, float y, int bank, float nearDistance)
{
    // Without any sounds the battle view is not asked and the caller gets -1.
    if (fireSounds.empty())
    {
        return -1;
    }
    return BattleViewHook()->PlayBattleSound(bank, ChooseFireSound(), fireSoundVolume, nearDistance,
                                             x, y);
}

// The first turret shoots now and the others follow evenly within one fire interval: three turrets
// with an interval of 900 shoot at 0, 300 and 600. Shoot gets true for the first shot and false
// for the delayed ones.
void SIM_TargetedModule::ShootFromEveryTurret()
{
    const int n = GetTurretCount();
    float fx = 0.0f;
    float fy = 0.0f;
    if (n < 1)
    {
        GetWorldPosition(fx, fy);
        Shoot(true, fx, fy);
        return;
    }
    GetTurretWorldPosition(0, fx, fy);
    Shoot(true, fx, fy);
    const float gap = fireInterval / static_cast<float>(n);
    for (int i = 1; i < n; ++i)
    {
        QueueDelayedShot(i, static_cast<float>(i) * gap);
    }
}

void SIM_TargetedModule::FireDelayedShot(const DelayedShot& shot)
{
    // A queued shot counts only while the module still aims at the same ship and the same point;
    // otherwise it is dropped and not redirected.
    if (shot.target == nullptr || shot.target->IsOutOfPlay() || shot.target != target ||
        shot.aimPoint != aimPoint)
    {
        return;
    }
    float fx = 0.0f;
    float fy = 0.0f;
    GetTurretWorldPosition(shot.turretIndex, fx, fy);
    Shoot(false, fx, fy);
    if (shot.turretIndex >= 0 && shot.turretIndex < kTurretSlots)
    {
        sinceFired[static_cast<std::size_t>(shot.turretIndex)] = 0.0f;
    }
}

void SIM_TargetedModule::AgeSinceFired(float frameTime, float limit)
{
    for (float& since : sinceFired)
    {
        // Stops just past the limit, so a turret that stays idle does not count up without end.
        if (since <= limit)
        {
            since += frameTime;
        }
    }
}

void SIM_TargetedModule::QueueDelayedShot(int turretIndex, float delay)
{
    if (target == nullptr || aimPoint == nullptr)
    {
        return;
    }
    // Remembers the target and aim point of this moment, so that FireDelayedShot can notice a
    // change.
    delayedShots.push_back(DelayedShot{turretIndex, target, aimPoint, delay, 0.0f});
}

void SIM_TargetedModule::ProcessDelayedShots(const SIM_BattleFrame& frame)
{
    if (delayedShots.empty())
    {
        return;
    }
    // The due shots are copied and taken off the queue before any is fired, so a shot that adds to
    // the queue cannot upset the loop.
    std::vector<DelayedShot> due;
    for (DelayedShot& shot : delayedShots)
    {
        shot.elapsed += frame.frameTime;
        if (shot.elapsed > shot.delay)
        {
            due.push_back(shot);
        }
    }
    if (due.empty())
    {
        return;
    }
    // Uses the same test as the loop above, so exactly the copied shots are removed.
    std::erase_if(delayedShots, [](const DelayedShot& shot) { return shot.elapsed > shot.delay; });
    for (const DelayedShot& shot : due)
    {
        FireDelayedShot(shot);
    }
}

// Keeps one entry per ship. Each miss renews its time, so the count lasts for as long as the
// misses keep coming.
void SIM_TargetedModule::AddMissTally(SIM_Ship& victim)
{
    const float clock = ship->GetBattle().GetClock();
    for (MissTally& tally : missTally)
    {
        if (tally.ship == &victim)
        {
            ++tally.count;
            tally.time = clock;
            return;
        }
    }
    missTally.push_back(MissTally{1, clock, &victim});
}

void SIM_TargetedModule::ClearMissTally(const SIM_Ship& victim)
{
    std::erase_if(missTally, [&](const MissTally& tally) { return tally.ship == &victim; });
}

int SIM_TargetedModule::GetMissTally(const SIM_Ship& victim) const
{
    for (const MissTally& tally : missTally)
    {
        if (tally.ship == &victim)
        {
            return tally.count;
        }
    }
    return 0;
}

void SIM_TargetedModule::PurgeMissTally()
{
    const float clock = ship->GetBattle().GetClock();
    // An entry goes after more than 6000 on the battle clock without a new miss: at 20000, those
    // last renewed before 14000 are dropped.
    std::erase_if(missTally, [&](const MissTally& tally) { return tally.time < clock - 6000.0f; });
}

void SIM_TargetedModule::RecordShotFired()
{
    RecordStatCode(SIM_ModuleStats::SHOT_FIRED);
    ++ship->combatStats.shotsFired;
    if (target != nullptr)
    {
        ++target->combatStats.shotsAtThisShip;
    }
}

// Reports the miss to the battle as a damage event with hit at 0, then counts it for the module
// type and for the ship.
void SIM_TargetedModule::RecordMiss(float damage)
{
    SIM_DamageEvent event;
    event.attackerModuleType = type;
    event.targetShip = target;
    event.attackerShip = ship;
    event.damage = damage;
    event.hit = 0;
    ship->GetBattle().RecordDamageEvent(event);
    RecordStatCode(SIM_ModuleStats::MISSED);
    ++ship->combatStats.misses;
}

void SIM_TargetedModule::RecordHit()
{
    RecordStatCode(SIM_ModuleStats::HIT);
    ++ship->combatStats.hits;
}

// Clears every place where this class holds a pointer to the ship: target, fire orders, miss tally
// and queued shots. A new pointer member must be added here too, or it dangles once the ship is
// deleted.
void SIM_TargetedModule::ForgetShip(const SIM_Ship& other)
{
    if (target == &other)
    {
        target = nullptr;
        aimPoint = nullptr;
    }
    fireTargetManager->ForgetShip(other);
    std::erase_if(missTally, [&](const MissTally& tally) { return tally.ship == &other; });
    std::erase_if(delayedShots, [&](const DelayedShot& shot) { return shot.target == &other; });
}

// Stricter than the reverse of IsCloakedShip: a ship halfway in or out of its cloak is not fully
// visible either. A ship without a cloak always is.
bool SIM_TargetedModule::ShipIsFullyVisible() const
{
    return ship == nullptr || ship->cloakModule == nullptr ||
           ship->cloakModule->cloakState == SIM_CloakState::UNCLOAKED;
}
