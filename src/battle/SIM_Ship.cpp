/*
 * Runs one ship from assembly to removal. InitFromDesign and AddModuleOfType build modules, which
 * the ship owns in one list while its other module lists hold plain pointers into it. Update moves
 * the ship, Render drives the per-frame modules and SlowUpdate the slower work. A hit enters
 * through TakeDamage and passes shield, armour and modules in turn. RecalculateStats rebuilds the
 * speeds and sums that other methods read, and has to run after changes to weight, health, tractor
 * pull or limpets. Death and deletion undo the ties to limpets and beams.
 */
#include "battle/SIM_Ship.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_AreaOfEffect.h"
#include "battle/SIM_ArmourModule.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_CarrierModule.h"
#include "battle/SIM_CollisionAvoider.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_CrewModule.h"
#include "battle/SIM_DamageEvent.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_ECMShieldModule.h"
#include "battle/SIM_EngineModule.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Limpet.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_PDScannerModule.h"
#include "battle/SIM_RadiationManager.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_ShieldSupportBeam.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_TacticalModule.h"
#include "battle/SIM_TargetBoosterModule.h"
#include "battle/SIM_TargetManager.h"
#include "battle/SIM_TargetedModule.h"
#include "battle/SIM_TractorModule.h"
#include "battle/SIM_TractorProjector.h"
#include "data/SIM_DesignSlot.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"
#include "engine/TextFunctions.h"

namespace
{
// The ship's first module of a class whose record takes what the class did together.
SIM_ShipModule* FirstModuleOfClass(const SIM_Ship& ship, const char* className)
{
    for (const auto& module : ship.modules)
    {
        if (module->GetClassName() == className)
        {
            return module.get();
        }
    }
    return nullptr;
}
} // namespace

// The orders exist from the start and InitFromDesign only swaps them for another non-null set, so
// ForgetShip can walk them without a check.
SIM_Ship::SIM_Ship(SIM_Battle& battle) : orders(std::make_unique<SIM_ShipOrders>()), battle_(battle)
{
    drawnShip = BattleViewHook()->CreateDrawnShip(*this);
}

SIM_Ship::~SIM_Ship()
{
    // Nobody may keep a pointer to a deleted ship: leave every list that names it.
    collisionAvoider.reset();
    if (battle_.IsResetting())
    {
        return; // every list is emptied with the battle
    }
    // These two reach into limpets, beams and the ships they hold, and ReleaseLimpets also
    // recalculates from the modules. They run in the destructor's body because the members are
    // still alive here.
    ReleaseLimpets();
    StopProjecting();
    std::erase(battle_.ShipsInBattle(), this);
    std::erase(battle_.RemovalQueue(), this);
    battle_.GetCommsManager().ForgetShip(*this);
    battle_.GetScheduler().Forget(*this);
    if (fleet != nullptr)
    {
        fleet->ForgetShip(*this);
    }
    for (SIM_Ship* other : battle_.AllShips())
    {
        if (other != this)
        {
            other->ForgetShip(*this);
        }
    }
}

// Drops every reference this ship and its modules hold to a ship being deleted. It is called from
// the other ship's destructor body, before that ship's modules are freed, which is why the beams
// and bays below can still be asked for their ship.
void SIM_Ship::ForgetShip(const SIM_Ship& other)
{
    targetManager.ForgetShip(other);
    std::erase(attackers, &other);
    std::erase_if(tractorBeams,
                  [&](const SIM_TractorProjector* beam) { return beam->ship == &other; });
    if (supportedBy != nullptr && supportedBy->ship == &other)
    {
        supportedBy = nullptr;
    }
    if (launchedBy != nullptr && launchedBy->ship == &other)
    {
        launchedBy = nullptr;
    }
    for (SIM_TargetedModule* module : targetedModules)
    {
        module->ForgetShip(other);
    }
    std::erase(combatStats.shipsFiredAt, &other);
    if (tacticalModule != nullptr)
    {
        tacticalModule->ForgetShip(other);
    }
    for (const auto& module : modules)
    {
        if (module->GetClassName() == "SIM_CarrierModule")
        {
            static_cast<SIM_CarrierModule*>(module.get())->ForgetShip(other);
        }
    }
    for (const auto& order : orders->Orders())
    {
        if (order->resolvedTarget == &other)
        {
            order->resolvedTarget = nullptr;
        }
    }
}

bool SIM_Ship::IsFighter() const
{
    return GetHullClass() == SIM_ShipClass::FIGHTER;
}

SIM_ShipClass SIM_Ship::GetHullClass() const
{
    // A ship without a design or hull counts as a cruiser, so callers get a usable class before
    // InitFromDesign has run.
    return design && design->hull ? design->hull->GetClass() : SIM_ShipClass::CRUISER;
}

// Must come before InitFromDesign, which reads playerShip to decide how the ship arrives. Each
// call lists the ship again, so it is meant to run once per ship.
void SIM_Ship::SetFleet(SIM_Fleet& newFleet)
{
    fleet = &newFleet;
    fleet->ListShip(*this);
    battle_.ShipsInBattle().push_back(this);
    playerShip = fleet == battle_.GetPlayerFleet();
}

void SIM_Ship::SetAngle(float degrees)
{
    if (degrees == heading)
    {
        return;
    }
    // The heading and its cosine and sine are kept in step, since movement and LocalToWorld use
    // the stored pair and never work it out from the heading. Code that writes heading directly
    // has to set both as well.
    heading = degrees;
    cosHeading = std::cos(heading * kDegreesToRadians);
    sinHeading = std::sin(heading * kDegreesToRadians);
}

// Builds the whole ship in a fixed order: orders, hull size, modules, Initialise, shield up, drawn
// ship, the three adjusting passes, shield points and finally the derived stats. Each pass covers
// all modules before the next begins, so a module can count on the others having finished the
// earlier pass.
void SIM_Ship::InitFromDesign(SIM_ShipDesign& shipDesign,
                              std::unique_ptr<SIM_ShipOrders> shipOrders)
{
    design = &shipDesign;
    if (shipOrders)
    {
        // Swapped before any module is built, because the tactical module and the factory are
        // given the raw pointer; replacing the orders later would leave them with a deleted
        // object.
        orders = std::move(shipOrders);
    }
    SIM_ShipHull& hull = *design->hull;
    width = hull.width;
    height = hull.height;
    size = std::max(width, height);
    // Fighters get no avoider, so UpdateMovement has to test for one before it steers around
    // neighbours.
    if (!IsFighter())
    {
        collisionAvoider = std::make_unique<SIM_CollisionAvoider>(*this, battle_.Avoiders());
    }
    integrity = 1.0f;
    maxSpeed = 0.0f;
    speed = 0.0f;
    speedWithoutTractors = 0.0f;
    speedWithoutLimpets = 0.0f;
    ecmShocker = nullptr;
    timeUnshocked = 0.0f;
    // The destination starts at the ship's own position, so there is nowhere to go until an order
    // sets another.
    destinationX = x;
    destinationY = y;
    heading = 0.0f;
    cosHeading = 1.0f;
    sinHeading = 0.0f;
    scannerAccuracy = 0.0f;

    // The ship AI's module comes first.
    SIM_ShipModuleType* tactical = SIM_ShipModuleType::GetModuleType("tactical", true);
    auto ai = std::make_unique<SIM_TacticalModule>(*tactical);
    // The plain pointer is taken before ownership moves into the module list. It stays valid when
    // that list grows, since only the owning pointers are moved and not the modules.
    tacticalModule = ai.get();
    AddModule(nullptr, std::move(ai), false);
    tacticalModule->SetOrders(orders.get());

    for (const SIM_DesignSlot& slot : design->slots)
    {
        if (slot.moduleType != nullptr)
        {
            BuildSlotModule(slot);
        }
    }
    race = SIM_Race::GetRace(hull.GetRaceName(), false);
    VLT_ASSERT(race != nullptr);
    for (const auto& module : modules)
    {
        module->Initialise();
    }
    // The shield is up before the drawn ship is built, so its bubble is there and raised
    // from the first frame; its points are known once bonuses and stacking have applied.
    hasShield = shield && !shield->modules.empty();
    if (hasShield)
    {
        shield->state = SIM_ShieldState::UP;
    }
    drawnShip->InitFromDesign();
    drawLayer = drawnShip->GetDrawLayer();
    // The passes build on each other's results. A generator with 100 shield points and a hull
    // bonus of 0.2 has 120, a strength multiplier of 0.5 makes that 60, and a stack factor of 0.9
    // leaves 54. Setup comes after them because it needs these final points.
    for (const auto& module : modules)
    {
        module->ApplyHullBonus();
    }
    for (const auto& module : modules)
    {
        module->ApplyAnomalies();
    }
    for (const auto& module : modules)
    {
        module->ApplyStacking();
    }
    if (hasShield)
    {
        shield->Setup();
    }
    RecalculateStats();
    // The hit points of the undamaged ship become the yardstick for integrity and threat. Damage
    // carried in from earlier is applied afterwards, so it shows up as a loss against this value.
    strength = moduleHitPoints;
    integrity = strength > 0.0f ? std::clamp(moduleHitPoints / strength, 0.0f, 1.0f) : 1.0f;

    // Arrival: outside the campaign the player's ships warp in (in survival everybody's);
    // in a campaign battle the attacker's do.
    bool warps;
    if (battle_.campaign)
    {
        // Equal means this ship is on the attacking side: a player ship when the player attacks,
        // or an enemy ship when the player does not.
        warps = playerShip == battle_.campaignPlayerAttacks;
    }
    else
    {
        warps = playerShip || battle_.survival;
    }
    if (warps)
    {
        state = SIM_ShipState::WARPING;
    }
    else
    {
        drawnShip->StartWarpIn(battle_.GetClock());
    }
    targetManager.ClearTargets();
}

// Creates the module for one slot and files it in the lists the factory's flags call for. The
// flags also vouch for the static casts below, so a flag must be set only for a module of the
// matching class.
SIM_ShipModule& SIM_Ship::BuildSlotModule(const SIM_DesignSlot& slot)
{
    SIM_ModuleFactory::Built built = SIM_ModuleFactory::Create(*slot.moduleType, orders.get());
    // Read before the move, which leaves built.module empty.
    SIM_ShipModule* module = built.module.get();
    AddModule(&slot, std::move(built.module), built.perFrame);
    if (built.armour)
    {
        armourModules.push_back(module);
    }
    if (built.repair)
    {
        repairModules.push_back(module);
    }
    if (built.shield)
    {
        shieldModules.push_back(module);
        // The shared shield is made with the first generator, so a ship without generators has
        // none and callers must test the pointer.
        if (!shield)
        {
            shield = std::make_unique<SIM_Shield>(*this);
        }
        shield->AddModule(static_cast<SIM_ShieldModule&>(*module));
    }
    if (built.cloak)
    {
        cloakModule = static_cast<SIM_CamoflageShieldModule*>(module);
    }
    return *module;
}

SIM_ShipModule& SIM_Ship::AddModuleOfType(const SIM_DesignSlot& slot)
{
    SIM_ShipModule& module = BuildSlotModule(slot);
    // The passes of a ship built from its design, for this one module.
    module.Initialise();
    // Applies when the new module is the ship's first generator. A shield that already existed
    // keeps its state here, so adding another generator does not raise one that has collapsed.
    if (shield && !shield->modules.empty() && !hasShield)
    {
        hasShield = true;
        shield->state = SIM_ShieldState::UP;
    }
    module.ApplyHullBonus();
    module.ApplyAnomalies();
    module.ApplyStacking();
    if (hasShield)
    {
        // Run for any added module, because the pooled points may have changed; it follows the
        // passes so that it sees the adjusted values.
        shield->Setup();
    }
    RecalculateStats();
    return module;
}

// Puts damage from an earlier battle onto a freshly built ship. Entries are matched by slot index,
// and an entry for an empty slot is skipped with a warning.
void SIM_Ship::ApplyCarriedDamage(const std::vector<SIM_ModuleDamage>& damage)
{
    if (damage.empty())
    {
        return;
    }
    for (const SIM_ModuleDamage& entry : damage)
    {
        SIM_ShipModule* module = GetModuleInSlot(entry.slot);
        if (module == nullptr)
        {
            VLT_WARNING(
                FormatText("Carried damage for slot %d of a ship without a module there, skipped",
                           entry.slot));
            continue;
        }
        // An armour module's health is the fraction of its absorption left.
        float maximum = module->maxHitPoints;
        if (module->GetClassName() == "SIM_ArmourModule")
        {
            maximum = std::max(module->GetConfigValue("maxdamageabsorbable"), 0.0f);
        }
        const float health = std::clamp(entry.health, 0.0f, 1.0f);
        if (health < 1.0f)
        {
            // Health 0.4 of a 50-point module gives 30 damage. Health 0 gives the full 50, which
            // lands on exactly zero and not below, so the module's destruction has to be called
            // separately.
            const float amount = (1.0f - health) * maximum;
            // A hit in battle destroys a module only when it goes below zero; a module carried
            // in with nothing left is destroyed too (weapons count as gone, a decoy parks).
            const bool landsOnZero = health <= 0.0f && !(module->hitPoints - amount < 0.0f);
            module->Damage(amount);
            if (landsOnZero)
            {
                module->OnDestroyed();
            }
        }
    }
    // Once after the loop is enough, and it must come before the test below, which reads the new
    // integrity.
    RecalculateStats();
    if (integrity < 1.0f)
    {
        drawnShip->ShowPriorDamage(integrity);
    }
}

// Takes ownership of a module and ties it to the ship and, when there is a slot, to its place on
// the hull. A null slot is for modules with no place in the design, such as the ship AI's.
void SIM_Ship::AddModule(const SIM_DesignSlot* slot, std::unique_ptr<SIM_ShipModule> module,
                         bool perFrame)
{
    module->SetShip(*this);
    if (slot != nullptr)
    {
        module->offsetX = slot->x;
        module->offsetY = slot->y;
        module->turretOffsets.insert(module->turretOffsets.end(), slot->turretPoints.begin(),
                                     slot->turretPoints.end());
        module->slotIndex = slot->slotIndex;
    }
    // A running total while the ship is assembled; RecalculateStats later builds it afresh.
    moduleHitPoints += module->hitPoints;
    if (perFrame)
    {
        perFrameModules.push_back(module.get());
    }
    modules.push_back(std::move(module));
}

SIM_ShipModule* SIM_Ship::GetModuleInSlot(int slotIndex) const
{
    for (const auto& module : modules)
    {
        if (module->slotIndex == slotIndex)
        {
            return module.get();
        }
    }
    return nullptr;
}

// Rebuilds all derived numbers from the modules, the slowdown and the limpets' extra mass. The
// sums start from zero and the speeds from base values, so calling it twice gives the same result
// as calling it once.
void SIM_Ship::RecalculateStats()
{
    mass = 0.0f;
    thrust = 0.0f;
    moduleHitPoints = 0.0f;
    armourLeft = 0.0f;
    armourMaximum = 0.0f;
    scannerAccuracy = 0.0f;
    targetBoost = 0.0f;
    bool weapons = false;
    for (const auto& module : modules)
    {
        mass += module->GetWeight();
        moduleHitPoints += module->hitPoints;
        if (const auto* engine = dynamic_cast<const SIM_EngineModule*>(module.get()))
        {
            thrust += engine->thrust;
        }
        else if (const auto* scanner = dynamic_cast<const SIM_PDScannerModule*>(module.get()))
        {
            scannerAccuracy += scanner->scannerAccuracy * scanner->stackFactor;
        }
        else if (const auto* booster = dynamic_cast<const SIM_TargetBoosterModule*>(module.get()))
        {
            // Boosters count by health, so a half-destroyed one gives half its boost, while a
            // scanner's accuracy above does not depend on its health.
            targetBoost += booster->targetBoost * booster->stackFactor * booster->healthRatio;
        }
        if (module->type->category == SIM_ModuleCategory::WEAPONS && module->healthRatio > 0.0f)
        {
            weapons = true;
        }
    }
    for (const SIM_ShipModule* module : armourModules)
    {
        const auto& armour = static_cast<const SIM_ArmourModule&>(*module);
        armourLeft += armour.armour;
        armourMaximum += armour.maxArmour;
    }
    hasWorkingWeapons = weapons ? 1.0f : 0.0f;
    // The average is over all modules, not only the plates: 300 armour on a ship of 15 modules
    // gives 20, and ArmourAbsorb then turns away most shots with a penetration below 20. More
    // modules without armour make the ship easier to pierce.
    armourPerModule = modules.empty() ? 0.0f : armourLeft / static_cast<float>(modules.size());
    armourFraction = armourMaximum > 0.0f ? armourLeft / armourMaximum : 0.0f;
    // Skipped during assembly, while there is no full strength to compare with.
    if (strength > 0.0f)
    {
        integrity = std::clamp(moduleHitPoints / strength, 0.0f, 1.0f);
    }
    // The fallbacks keep a ship without working engines crawling and keep the division away from
    // zero. Limpet mass is added after the fallback, so it counts on a massless ship too.
    const float effectiveThrust = thrust <= 0.0f ? 0.125f : thrust;
    float effectiveMass = mass <= 0.0f ? 1.0f : mass;
    effectiveMass += extraMass;
    const float multiplier =
        battle_.GetScenario()
            ? battle_.GetScenario()->GetMultiplier(SIM_AnomalyMultiplier::ENGINE_SPEED_MULTIPLIER)
            : 1.0f;
    // Thrust 50 and mass 100 with 25 of limpets give a top speed of 0.4 at multiplier 1, reached
    // after about 200 units of frame factor at full throttle. Turning gets half that ratio, and
    // fighters half as much again.
    maxSpeed = multiplier * effectiveThrust / effectiveMass;
    acceleration = maxSpeed / 200.0f;
    turnRate = effectiveThrust / effectiveMass * 0.5f * (IsFighter() ? 1.5f : 1.0f);
    // With the same numbers and a slowdown of 0.5, maxSpeed ends at 0.2, the value without
    // tractors stays 0.4, and the value without limpets is 0.5 halved to 0.25. The first copy must
    // therefore be taken before the slowdown is applied.
    maxSpeedWithoutTractors = maxSpeed;
    const float unburdened = multiplier * effectiveThrust / (mass <= 0.0f ? 1.0f : mass);
    maxSpeedWithoutLimpets = unburdened;
    accelerationWithoutLimpets = unburdened / 200.0f;
    if (slowdown > 0.0f)
    {
        maxSpeed *= 1.0f - slowdown;
        maxSpeedWithoutLimpets *= 1.0f - slowdown;
    }
    // The fire-control computers speed up every gun's tracking while they work.
    for (SIM_TargetedModule* targeted : targetedModules)
    {
        // Always from the base speed, since multiplying the current one would let the boost grow
        // with every recalculation.
        targeted->trackingSpeed = targeted->baseTrackingSpeed * (1.0f + targetBoost);
    }
}

void SIM_Ship::SetUpdateBucket(int bucket)
{
    updateBucket = bucket;
    for (const auto& module : modules)
    {
        module->updateBucket = bucket;
    }
}

void SIM_Ship::Render(const SIM_BattleFrame& frame)
{
    if (outOfPlay)
    {
        return;
    }
    // Two loops, so that every module has done its PreUpdate before the first Update runs and may
    // read another module's state.
    for (SIM_ShipModule* module : perFrameModules)
    {
        module->PreUpdate(frame);
    }
    for (SIM_ShipModule* module : perFrameModules)
    {
        module->Update(frame);
    }
    if (!ecmShocked)
    {
        // Only time spent unshocked counts, because it is the divisor that turns the guns' records
        // into a rate in AimedRateUnshocked.
        timeUnshocked += frame.frameTime;
        return;
    }
    if (ecmShocker != nullptr)
    {
        // The silenced guns' damage is kept off the shocker's side; what the silenced defences
        // would have kept off lands.
        const AimedRate rate = AimedRateUnshocked();
        // The rates are per ms, so a ship that dealt 0.2 per ms credits the shocker with 4 for a
        // 20 ms frame.
        ecmShocker->AddStatPrevented(rate.dealt * frame.frameTime);
        ecmShocker->stats->bonusDamage += rate.kept * frame.frameTime;
    }
    ecmShockTime -= frame.frameTime;
    if (ecmShockTime <= 0.0f)
    {
        ecmShocked = false;
        ecmShocker = nullptr;
        drawnShip->StopECMShock();
    }
}

// Averages what the aimed modules have dealt and kept off over the time they were free to work:
// 600 damage in 3000 ms is 0.2 per ms. Render and BookECMShieldShares use it to value a silence.
SIM_Ship::AimedRate SIM_Ship::AimedRateUnshocked() const
{
    AimedRate rate;
    // Nothing to average yet; returning here also avoids dividing by zero.
    if (timeUnshocked <= 0.0f)
    {
        return rate;
    }
    for (const SIM_TargetedModule* module : targetedModules)
    {
        const SIM_ModuleStats& record = *module->stats;
        rate.dealt += record.damage[0] + record.damage[1] + record.damage[2] + record.bonusDamage;
        rate.kept += record.prevented;
    }
    rate.dealt /= timeUnshocked;
    rate.kept /= timeUnshocked;
    return rate;
}

void SIM_Ship::SlowUpdate(float dt)
{
    if (state == SIM_ShipState::ACTIVE)
    {
        for (const auto& module : modules)
        {
            // Modules paused by the cloak are passed over until ResumeModulesAfterCloak sets them
            // active again.
            if (module->active)
            {
                module->SlowUpdate(dt);
            }
        }
        if (radiation)
        {
            radiation->Update();
        }
    }
    // The cloak reads whether an enemy is in reach of any of the ship's weapons.
    if (cloakModule != nullptr)
    {
        inCombat =
            std::any_of(targetedModules.begin(), targetedModules.end(),
                        [](const SIM_TargetedModule* module) { return module->HasEnemyInRange(); });
    }
}

// Active ships move first, then their shield, draw layer and targets are brought up to date. Dying
// ships keep drifting while their destruction plays, and a ship in any other state is left alone
// here.
void SIM_Ship::Update(const SIM_BattleFrame& frame)
{
    if (state == SIM_ShipState::ACTIVE)
    {
        timeAlive += frame.frameTime;
        UpdateMovement(frame);
        if (shield)
        {
            shield->Update(frame.frameTime);
        }
        drawnShip->UpdateDrawLayer();
        drawLayer = drawnShip->GetDrawLayer();
        targetManager.Update();
    }
    else if (state == SIM_ShipState::DYING)
    {
        UpdateMovement(frame);
        drawnShip->UpdateDestruction(frame);
    }
}

void SIM_Ship::UpdateMovement(const SIM_BattleFrame& frame)
{
    const float f = frame.frameFactor;
    SIM_TacticalModule* ai = tacticalModule;
    // A wingman follows its place in the wedge every frame, not only at the slow tick.
    if (ai != nullptr && IsFighter() && ai->state == SIM_AIState::FIGHT && ai->stickTogether &&
        !ai->inFormation && ai->orderedMove != 1 && squadron != nullptr &&
        squadron->leader != nullptr && squadron->leader != this)
    {
        ai->FightStep();
    }
    if (collisionAvoider)
    {
        collisionAvoider->Update(frame.frameTime);
    }
    // The heading is chosen by rank: an ordered retreat beats a destination, which beats the AI's
    // target. With none of them the ship keeps its own heading and does not turn.
    float desired = heading;
    if (movingToDestination)
    {
        desired = GetAngleBetween(x, y, destinationX, destinationY);
    }
    else if (ai != nullptr && ai->target != nullptr)
    {
        desired = GetAngleBetween(x, y, ai->target->x, ai->target->y);
    }
    const bool orderedRetreat = ai != nullptr && ai->state == SIM_AIState::ORDERED_RETREAT;
    if (orderedRetreat)
    {
        desired = 270.0f; // off the left edge, where the player's fleet came in
    }
    const float dx = destinationX - x;
    const float dy = destinationY - y;
    const float distanceToDestination = std::sqrt(dx * dx + dy * dy);
    TurnTowards(desired, f);
    UpdateSpeed(f);
    // Within ten degrees of due left is close enough to go. LeaveBattlefield may refuse, and since
    // the ship then stays active, it is asked again on the next frame.
    if (orderedRetreat && heading > 260.0f && heading < 280.0f)
    {
        LeaveBattlefield();
    }
    const float step = speed * f;
    // Less than one step remains, so the ship is put on the spot instead of flying past and
    // turning back. Fighters are left out and keep flying. Pushes are not applied on such a frame.
    if (!IsFighter() && distanceToDestination < step)
    {
        x = destinationX;
        y = destinationY;
        return;
    }
    float stepX = step * sinHeading;
    // Heading 0 points towards smaller y and 90 towards larger x, hence the minus sign.
    float stepY = -step * cosHeading;
    if (collisionAvoider)
    {
        const float w = collisionAvoider->GetWeight();
        // The avoider's weight splits the step: at 0.25 a quarter of it goes in the avoidance
        // direction and three quarters along the heading.
        stepX = w * step * collisionAvoider->GetAvoidanceX() + (1.0f - w) * stepX;
        stepY = w * step * collisionAvoider->GetAvoidanceY() + (1.0f - w) * stepY;
    }
    // Added after the blend, so neither the ship's own speed nor the avoider limits a shove.
    for (const Push& push : pushes)
    {
        stepX += f * push.dx;
        stepY += f * push.dy;
    }
    x += stepX;
    y += stepY;
}

void SIM_Ship::TurnTowards(float desiredHeading, float f)
{
    // Throttle is counted as at least one half, so a ship that has nearly stopped can still turn.
    // A turn rate of 0.2 at throttle 0.1 gives 0.1 degrees per unit of frame factor.
    const float step = turnRate * f * std::max(throttle, 0.5f);
    const float turned = TurnTowardsAngle(heading, desiredHeading, step);
    if (turned != heading)
    {
        heading = turned;
        cosHeading = std::cos(heading * kDegreesToRadians);
        sinHeading = std::sin(heading * kDegreesToRadians);
    }
}

// Steps three speeds side by side: the real one, and the ones the ship would have without tractors
// or without limpets. All three follow the same throttle, so they differ only by what holds the
// ship back.
void SIM_Ship::UpdateSpeed(float f)
{
    speed = SteppedSpeed(speed, maxSpeed * throttle, acceleration * f);
    speedWithoutTractors =
        SteppedSpeed(speedWithoutTractors, maxSpeedWithoutTractors * throttle, acceleration * f);
    speedWithoutLimpets = SteppedSpeed(speedWithoutLimpets, maxSpeedWithoutLimpets * throttle,
                                       accelerationWithoutLimpets * f);
    for (Push& push : pushes)
    {
        // A shove loses 4 percent of itself per unit of frame factor. One of length 0.02 falls
        // under the 0.002 limit after 57 steps at factor 1 and is then dropped, so the list does
        // not fill up with tiny remainders.
        push.dx -= push.dx * 0.04f * f;
        push.dy -= push.dy * 0.04f * f;
    }
    std::erase_if(pushes, [](const Push& push)
                  { return std::sqrt(push.dx * push.dx + push.dy * push.dy) < 0.002f; });
}

float SIM_Ship::SteppedSpeed(float current, float wanted, float step)
{
    if (wanted > current)
    {
        return std::min(current + step, wanted);
    }
    if (wanted < current)
    {
        return std::max(current - step, 0.0f);
    }
    return current;
}

void SIM_Ship::LeaveBattlefield()
{
    // A ship held by a tractor or silenced by a shock cannot warp out. Limpets do not stop it.
    if (slowdown > 0.0f || ecmShocked)
    {
        return;
    }
    state = SIM_ShipState::WARPING;
    // Beams are let go before the ship leaves, or the ships they hold would stay bound to one that
    // is no longer there.
    StopProjecting();
    drawnShip->StartWarpOut();
    if (playerShip)
    {
        Say(SIM_CommsMessageId::COM_RETREATING, 0.66f);
    }
}

void SIM_Ship::AddPush(float angle, float force)
{
    // Heavier designs are moved less: force 10 on weight 100 gives 0.05, while on weight 600 it
    // gives about 0.008 and is ignored. The design's weight is used, so lost modules and limpets
    // make no difference. Without a weight there is no push.
    const float k = design && design->weight > 0.0f ? force * 0.5f / design->weight : 0.0f;
    if (k < 0.01f)
    {
        return;
    }
    pushes.push_back(
        Push{k * std::sin(angle * kDegreesToRadians), -k * std::cos(angle * kDegreesToRadians)});
}

// Shoves the ship away from a blast at px, py and, when the shove is strong enough, shakes off its
// limpets.
void SIM_Ship::ApplyShockwave(float strength, float px, float py)
{
    const float d2 = DistanceSquared(x, y, px, py);
    // The reach is 256 units, compared as a square. The width test protects the division below.
    if (d2 > 65536.0f || width <= 0.0f)
    {
        return;
    }
    // The force fades with the squared distance: 128 units away three quarters are left. A ship 64
    // wide takes all of that and one 128 wide takes half, so strength 1 gives 0.75 and 0.375, and
    // only the first passes the limpet limit.
    const float g = strength * std::clamp(1.0f - d2 / 65536.0f, 0.0f, 1.0f) * 64.0f / width;
    const float a = GetAngleBetween(px, py, x, y) * kDegreesToRadians;
    if (g > 0.7f)
    {
        KnockOffLimpets();
    }
    if (playerShip)
    {
        Say(SIM_CommsMessageId::COM_SHOCKEDBYFORCE, 0.2f);
    }
    pushes.push_back(Push{g * std::sin(a), -g * std::cos(a)});
}

// Turns the weapons' class filter on only while the enemy fleet still has a class this ship is
// ordered to attack. Once none is present the filter goes off, so the weapons are not tied to
// targets that no longer exist.
void SIM_Ship::RefreshAttackClassFlag()
{
    if (IsDecoy() || fleet == nullptr || fleet->enemy == nullptr)
    {
        return;
    }
    static const SIM_ShipClass kClasses[] = {SIM_ShipClass::CRUISER, SIM_ShipClass::FRIGATE,
                                             SIM_ShipClass::FIGHTER};
    attackClassFlag = false;
    for (SIM_ShipClass c : kClasses)
    {
        if (orders->HasAttackOrderForClass(c) && fleet->enemy->classesPresent[static_cast<int>(c)])
        {
            attackClassFlag = true;
        }
    }
    for (SIM_TargetedModule* module : targetedModules)
    {
        module->classFilter = attackClassFlag;
    }
}

// Rolls for an ECM shock and returns whether it took hold. Shields divide the chance, and a
// resisted shock is credited to them only when they made the difference.
bool SIM_Ship::ApplyECMShock(float duration, float shockStrength, SIM_ShipModule* shocker)
{
    if (outOfPlay)
    {
        return false;
    }
    float resistance = 0.0f;
    for (const auto& module : modules)
    {
        if (const auto* ecm = dynamic_cast<const SIM_ECMShieldModule*>(module.get()))
        {
            resistance += ecm->ecmStrength * ecm->stackFactor;
        }
    }
    const float shielded = resistance;
    // Shield strength below 1 in total has no effect, since the divisor starts at 1.
    resistance = std::max(resistance, 1.0f);
    // With a shock of 0.6 and shields totalling 2 the chance is 0.3. The lower limit leaves a 2
    // percent chance against even the strongest shielding.
    const float chance = std::clamp(shockStrength / resistance, 0.02f, 1.0f);
    const float bareHullChance = std::clamp(shockStrength, 0.02f, 1.0f);
    // Must run before the shock fields are changed, because it reads how much of an earlier shock
    // is still to come.
    BookECMShieldShares(shielded, bareHullChance - chance, duration);
    // One draw is measured against both chances. With 0.3 and 0.6, a draw of 0.45 is the shields'
    // doing, while 0.8 would have failed against the bare hull as well.
    const float draw = battle_.GetRandom().Next();
    if (draw >= chance)
    {
        // Resisted thanks to the ECM shielding when the bare hull would have been shocked.
        if (draw < bareHullChance)
        {
            if (SIM_ShipModule* ecm = FirstModuleOfClass(*this, "SIM_ECMShieldModule"))
            {
                ecm->AddStatEffect();
            }
        }
        return false;
    }
    ecmShockTime = duration;
    ecmShocked = true;
    ecmShocker = shocker;
    drawnShip->StartECMShock();
    if (playerShip)
    {
        Say(SIM_CommsMessageId::COM_ECMSHOCKED, 0.64f);
    }
    return true;
}

// Credits the ECM shields with the expected value of their protection, whatever the roll turns out
// to be: the chance they removed, times the silence it would have caused, times what the guns
// usually do in that time.
void SIM_Ship::BookECMShieldShares(float shielded, float chanceTurnedAway, float duration) const
{
    // Returns when the shields changed nothing, and also guards the division by their total.
    if (shielded <= 0.0f || chanceTurnedAway <= 0.0f)
    {
        return;
    }
    // A shock on a shocked ship only lengthens the silence it is already in.
    const float silence = ecmShocked ? std::max(duration - ecmShockTime, 0.0f) : duration;
    const AimedRate rate = AimedRateUnshocked();
    // A removed chance of 0.3 over 2000 ms with a total strength of 2 gives 300 ms per unit of
    // strength. Shields of 1.5 and 0.5 then get 450 and 150, which add up to the full 600.
    const float spared = chanceTurnedAway * silence / shielded;
    // Shared among the shields by the strength each gives.
    for (const auto& module : modules)
    {
        if (const auto* ecm = dynamic_cast<const SIM_ECMShieldModule*>(module.get()))
        {
            const float share = spared * ecm->ecmStrength * ecm->stackFactor;
            ecm->stats->bonusDamage += rate.dealt * share;
            ecm->stats->prevented += rate.kept * share;
        }
    }
}

void SIM_Ship::AddAttacker(SIM_Ship& attacker)
{
    // There is no test for duplicates, so a ship added twice counts twice in UpdateThreat.
    // ForgetShip removes every entry.
    attackers.push_back(&attacker);
}

void SIM_Ship::UpdateThreat()
{
    float sum = 0.0f;
    for (const SIM_Ship* attacker : attackers)
    {
        sum += attacker->strength;
    }
    // The attackers' combined strength measured against this ship's own: 300 and 100 against 200
    // give a threat of 2.
    threat = strength > 0.0f ? sum / strength : 0.0f;
}

// Turns a point by the ship's heading and moves it to the ship's position. Forward is negative y:
// at heading 90 the local point 0, -10 lands 10 units to the right of the ship.
void SIM_Ship::LocalToWorld(float localX, float localY, float& worldX, float& worldY) const
{
    worldX = localX * cosHeading - localY * sinHeading + x;
    worldY = localX * sinHeading + localY * cosHeading + y;
}

// Takes one hit through shield, armour and modules, each passing on what it did not stop. It
// returns true only when damage reached the modules. With a null source there is no attacker, and
// the amounts are booked to bookedTo if that is given.
bool SIM_Ship::TakeDamage(SIM_ShipModule* source, float damage, float armourPenetration,
                          float shieldPenetration, const SIM_ShipTargetData* hitPoint,
                          float directionX, float directionY, bool ignoreShields,
                          SIM_ShipModule* bookedTo)
{
    SIM_Ship* attacker = source != nullptr ? source->ship : nullptr;
    // Records only: the module that dealt the damage, and the bay that launched its fighter.
    SIM_ShipModule* const booked = source != nullptr ? source : bookedTo;
    const auto book = [&](int kind, float amount)
    {
        if (booked == nullptr)
        {
            return;
        }
        booked->AddStatDamage(kind, amount);
        // A fighter's damage is added to its carrier bay's record as well, without being taken
        // from the fighter's own.
        if (attacker != nullptr && attacker->launchedBy != nullptr)
        {
            attacker->launchedBy->stats->wingDamage += amount;
        }
    };
    SIM_BattleView& view = BattleViewHook().Get();
    const float hitX = hitPoint != nullptr ? hitPoint->x : 0.0f;
    const float hitY = hitPoint != nullptr ? hitPoint->y : 0.0f;
    // Remembered so that the kill is announced once, by the hit that caused it and not by later
    // ones on the wreck.
    const bool wasOutOfPlay = outOfPlay;
    ++combatStats.hitsTaken;
    hit = true;
    SIM_DamageEvent event;
    event.attackerModuleType = source != nullptr ? source->type : nullptr;
    event.targetShip = this;
    event.attackerShip = attacker;
    event.damage = damage;

    float left = damage;
    if (shield && !ignoreShields)
    {
        left = shield->AbsorbDamage(event, attacker, damage, shieldPenetration);
        if (left <= 0.0f)
        {
            if (attacker != nullptr)
            {
                ++attacker->combatStats.shotsAbsorbedByEnemyShields;
            }
            ++combatStats.hitsAbsorbedByOwnShields;
            // A shot whose penetration is below the shield's resistance is booked and shown as 0,
            // which sets it apart from one the shield had to pay for.
            const float shown = shieldPenetration < shield->resistance ? 0.0f : damage;
            book(SIM_ModuleStats::SHIELD, shown);
            view.ShowDamage(*this, 0.0f, 0.0f, shown, false, hitX, hitY);
            return false;
        }
    }

    // Reached only when something gets past the shield, so hits it stops entirely do not hold up
    // repairs.
    ResetRepairTimers();
    const float reachedArmour = left;
    bool lucky = false;
    left = ArmourAbsorb(event, attacker, left, armourPenetration, hitPoint, lucky);
    if (left <= 0.0f)
    {
        if (attacker != nullptr)
        {
            ++attacker->combatStats.shotsAbsorbedByEnemyArmour;
        }
        ++combatStats.hitsAbsorbedByOwnArmour;
        RecalculateStats();
        // The stats were just rebuilt, yet the test agrees with the one in ArmourAbsorb: a
        // deflection takes nothing from the plates, and a shot that pierced before also passes the
        // lower average it left behind.
        const bool deflected = armourPenetration < armourPerModule && !lucky;
        const float shown = deflected ? 0.0f : std::max(reachedArmour, 0.0f);
        book(SIM_ModuleStats::ARMOUR, shown);
        view.ShowDamage(*this, 0.0f, shown, 0.0f, lucky, hitX, hitY);
        battle_.RecordDamageEvent(event);
        return false;
    }

    if (playerShip)
    {
        Say(IsFighter() ? SIM_CommsMessageId::COM_TAKINGHULLDAMAGE_FIGHTER
                        : SIM_CommsMessageId::COM_TAKINGHULLDAMAGE_NONFIGHTER,
            0.4f);
    }
    DamageModules(left);
    book(SIM_ModuleStats::HULL, left);
    // Traces under 0.1 are shown as nothing and raise no impact effect, but the full amount is
    // still booked.
    const float shownHull = left < 0.1f ? 0.0f : left;
    view.ShowDamage(*this, shownHull, 0.0f, 0.0f, false, hitX, hitY);
    event.hullDamage = left;
    battle_.RecordDamageEvent(event);

    if (outOfPlay && !wasOutOfPlay)
    {
        if (attacker != nullptr && attacker->playerShip)
        {
            attacker->Say(SIM_CommsMessageId::COM_TARGETDESTROYED, 0.6f);
        }
    }
    else if (!outOfPlay)
    {
        RecalculateStats();
        if (shownHull > 0.0f)
        {
            drawnShip->ShowHullImpact(hitPoint, shownHull, directionX, directionY);
        }
    }
    // The hit may have killed or damaged the leader, so the squadron chooses again.
    if (squadron != nullptr)
    {
        squadron->ChooseLeader();
    }
    return true;
}

// Returns the damage that gets past the armour. Penetration below the ship's average armour is
// deflected at no cost, except for a 3 percent lucky shot that goes on as if it had pierced. The
// flag is only ever set here, so the caller has to start it at false.
float SIM_Ship::ArmourAbsorb(SIM_DamageEvent& event, SIM_Ship* attacker, float damage,
                             float armourPenetration, const SIM_ShipTargetData* hitPoint,
                             bool& lucky)
{
    // The empty test also protects the random pick of a plate further down.
    if (armourModules.empty() || damage <= 0.0f)
    {
        return damage;
    }
    if (armourPenetration < armourPerModule)
    {
        if (battle_.GetRandom().Next() < 0.03f)
        {
            lucky = true;
        }
        else
        {
            drawnShip->AddArmourGlow(hitPoint);
            if (attacker != nullptr)
            {
                ++attacker->combatStats.shotsDeflectedByEnemyArmour;
                if (attacker->playerShip)
                {
                    attacker->Say(SIM_CommsMessageId::COM_ARMORTOOSTRONG, 0.3f);
                }
            }
            ++combatStats.hitsDeflectedByOwnArmour;
            hit = false;
            event.armourDeflected = damage;
            // Every plate shares in a deflection.
            for (SIM_ShipModule* plate : armourModules)
            {
                plate->AddStatPrevented(damage / static_cast<float>(armourModules.size()));
            }
            battle_.RecordDamageEvent(event);
            return 0.0f;
        }
    }
    auto& armour = static_cast<SIM_ArmourModule&>(
        *armourModules[battle_.GetRandom().Index(armourModules.size())]);
    // One random plate takes the hit and the others do not help: 30 damage on a plate with 12 left
    // sends 18 on to the modules. A spent plate can be picked too and then stops nothing.
    const float absorbed = std::min(damage, armour.armour);
    armour.Damage(absorbed);
    armour.AddStatPrevented(absorbed);
    event.armourAbsorbed = absorbed;
    damage -= absorbed;
    if (damage <= 0.0f)
    {
        drawnShip->AddArmourGlow(hitPoint);
    }
    return damage;
}

// Spreads damage over randomly picked modules until it is used up or the ship is lost.
void SIM_Ship::DamageModules(float damage)
{
    while (damage > 0.0f && !modules.empty())
    {
        SIM_ShipModule& module = *modules[battle_.GetRandom().Index(modules.size())];
        const float h = module.hitPoints;
        // A dead module can be picked; it absorbs nothing and the loop draws again.
        if (h > 0.0f)
        {
            module.Damage(damage);
            if (dynamic_cast<const SIM_CrewModule*>(&module) != nullptr)
            {
                // Crew quarters soak hits the working modules would have taken.
                module.AddStatPrevented(h - module.hitPoints);
            }
            // The excess moves on: 25 damage on a module with 10 hit points leaves 15 for the next
            // pick.
            damage = damage <= h ? 0.0f : damage - h;
        }
        // Checked after each pick, since with no hit points left anywhere the loop would draw dead
        // modules forever.
        if (CheckDestroyed())
        {
            return;
        }
    }
}

// Starts the destruction once the modules' hit points are used up, and tells DamageModules to
// stop. A ship already out of play answers true without starting it again.
bool SIM_Ship::CheckDestroyed()
{
    if (outOfPlay)
    {
        return true;
    }
    float total = 0.0f;
    for (const auto& module : modules)
    {
        total += module->hitPoints;
    }
    if (total > 0.0f)
    {
        return false;
    }
    BeginDestruction();
    return true;
}

void SIM_Ship::ResetRepairTimers()
{
    for (SIM_ShipModule* module : repairModules)
    {
        module->ResetRepairTimer();
    }
}

// Hands out the hull's hit points in turn, so with three of them successive calls give 0, 1, 2 and
// 0 again. Returns null when the hull has none.
const SIM_ShipTargetData* SIM_Ship::NextDamagePoint()
{
    const SIM_ShipHull* hull = design ? design->hull : nullptr;
    if (hull == nullptr || hull->targets.empty())
    {
        return nullptr;
    }
    // Covers a cursor that does not fit this hull's list, for instance one that starts out
    // negative.
    if (damagePointCursor < 0 ||
        static_cast<std::size_t>(damagePointCursor) >= hull->targets.size())
    {
        damagePointCursor = 0;
    }
    const SIM_ShipTargetData* point =
        hull->targets[static_cast<std::size_t>(damagePointCursor)].get();
    ++damagePointCursor;
    if (static_cast<std::size_t>(damagePointCursor) >= hull->targets.size())
    {
        damagePointCursor = 0;
    }
    return point;
}

SIM_RadiationManager& SIM_Ship::GetRadiationManager()
{
    // Created on first use, so SlowUpdate skips the work for ships that were never irradiated.
    if (!radiation)
    {
        radiation = std::make_unique<SIM_RadiationManager>(*this);
    }
    return *radiation;
}

void SIM_Ship::UpdateDisarmed()
{
    // The ship AI rechecks its weapons here; the flag itself follows the modules' health.
    bool weapons = false;
    for (const auto& module : modules)
    {
        // The same test as in RecalculateStats, without rebuilding the rest; a change to one
        // belongs in the other.
        if (module->type->category == SIM_ModuleCategory::WEAPONS && module->healthRatio > 0.0f)
        {
            weapons = true;
        }
    }
    hasWorkingWeapons = weapons ? 1.0f : 0.0f;
    if (tacticalModule != nullptr)
    {
        tacticalModule->UpdateDisarmed();
    }
}

void SIM_Ship::Say(SIM_CommsMessageId id, float priority) const
{
    battle_.GetCommsManager().Say(id, priority, *this);
}

// Integrity never exceeds 1, so the test asks for a ship that has lost no hit points at all.
// Slowdown and extra mass are above zero while something holds or clings to the ship.
bool SIM_Ship::CanKeepFormation() const
{
    // Tractor beams slow a ship they hold and limpets add their mass to it.
    return !outOfPlay && slowdown <= 0.0f && extraMass <= 0.0f && integrity >= 1.0f &&
           tacticalModule != nullptr && tacticalModule->state == SIM_AIState::FIGHT;
}

void SIM_Ship::SetFireTarget(SIM_Ship& target)
{
    for (SIM_TargetedModule* module : targetedModules)
    {
        if (module->playerSelectable)
        {
            module->GetFireTargetManager().SetTargetShip(&target);
        }
    }
}

void SIM_Ship::SetFireTargetForWeapons(SIM_Ship* target, const std::vector<std::int32_t>& weapons)
{
    for (const std::int32_t index : weapons)
    {
        // The indexes come from a list made earlier, such as that of SelectedWeapons, so any that
        // do not fit are skipped one by one and the rest still apply.
        if (index < 0 || static_cast<std::size_t>(index) >= targetedModules.size())
        {
            continue;
        }
        SIM_TargetedModule* module = targetedModules[static_cast<std::size_t>(index)];
        if (module->playerSelectable)
        {
            module->GetFireTargetManager().SetTargetShip(target);
        }
    }
}

// Unlike the setters above, this covers modules the player cannot select as well.
void SIM_Ship::ClearWeaponTargets()
{
    for (SIM_TargetedModule* module : targetedModules)
    {
        module->GetFireTargetManager().ClearTargets();
    }
}

bool SIM_Ship::HasFireTarget() const
{
    return std::any_of(targetedModules.begin(), targetedModules.end(),
                       [](const SIM_TargetedModule* module)
                       {
                           const SIM_TargetManager& manager = module->GetFireTargetManager();
                           // Only the front entry is looked at: a target of another kind in first
                           // place hides a ship further back.
                           return !manager.Empty() &&
                                  manager.Targets().front().kind == SIM_TargetRecord::Kind::SHIP;
                       });
}

std::vector<std::int32_t> SIM_Ship::SelectedWeapons() const
{
    std::vector<std::int32_t> chosen;
    for (std::size_t i = 0; i < targetedModules.size(); ++i)
    {
        if (targetedModules[i]->selected && targetedModules[i]->playerSelectable)
        {
            // Positions in targetedModules, which are meaningful only for this ship and while that
            // list keeps its order.
            chosen.push_back(static_cast<std::int32_t>(i));
        }
    }
    return chosen;
}

void SIM_Ship::SelectWeaponsOfType(const SIM_TargetedModule& weapon)
{
    for (SIM_TargetedModule* module : targetedModules)
    {
        // Types are compared by address, so weapons match when they share the same type object.
        if (module->type == weapon.type && module->playerSelectable)
        {
            module->selected = true;
        }
    }
}

void SIM_Ship::DeselectWeapons()
{
    for (SIM_TargetedModule* module : targetedModules)
    {
        module->selected = false;
    }
}

void SIM_Ship::PauseModulesForCloak()
{
    for (const auto& module : modules)
    {
        if (module->PausesWhenCloaked())
        {
            module->active = false;
        }
    }
}

// Ends the ship at once, without the dying sequence. outOfPlay is set before the loop, so if a
// module's destruction leads back to CheckDestroyed or BeginDestruction, both return immediately.
void SIM_Ship::DestroyAllModules()
{
    integrity = 0.0f;
    outOfPlay = true;
    for (const auto& module : modules)
    {
        module->OnDestroyed();
    }
}

void SIM_Ship::ResumeModulesAfterCloak()
{
    for (const auto& module : modules)
    {
        if (module->PausesWhenCloaked())
        {
            // Set without looking at the earlier value, so a module of this kind that was inactive
            // before the cloak comes back active.
            module->active = true;
        }
    }
}

// First half of a ship's death: it leaves play and starts dying, but stays on the field until
// Destroy. The flag is set before anything else, so calls that come back here from the steps below
// do nothing.
void SIM_Ship::BeginDestruction()
{
    if (outOfPlay)
    {
        return;
    }
    outOfPlay = true;
    state = SIM_ShipState::DYING;
    ReleaseLimpets();
    StopProjecting();
    drawnShip->BeginDestruction();
    drawnShip->StopECMShock();
    if (playerShip)
    {
        if (IsFighter())
        {
            if (squadron != nullptr)
            {
                for (SIM_Ship* mate : squadron->ships)
                {
                    if (mate != this && !mate->outOfPlay)
                    {
                        mate->Say(SIM_CommsMessageId::COM_WINGMANKILLED, 0.7f);
                        // One surviving wingman is enough to report the loss.
                        break;
                    }
                }
            }
        }
        else
        {
            Say(SIM_CommsMessageId::COM_ABOUTTOEXPLODE, 0.99f);
        }
    }
    // Comes after outOfPlay is set, so the squadron sees that this ship is lost.
    if (squadron != nullptr)
    {
        squadron->ChooseLeader();
    }
}

void SIM_Ship::Destroy()
{
    // Tests the state and not outOfPlay, which BeginDestruction has normally set by the time this
    // is called.
    if (state == SIM_ShipState::DESTROYED)
    {
        return;
    }
    integrity = 0.0f;
    outOfPlay = true;
    state = SIM_ShipState::DESTROYED;
    // Removal queue, the time since the last kill and the survival score.
    battle_.OnShipDestroyed(*this);
    if (fleet != nullptr)
    {
        fleet->UpdateStrength();
    }
    drawnShip->ClearDamageEmitters();
    // The avoider goes first: no neighbour may keep it once the ship is gone.
    collisionAvoider.reset();
    SetSelected(false);
    if (!IsFighter())
    {
        // Only after the ship is marked destroyed and its avoider is gone, so the blast meets the
        // final state. Fighters are removed without one.
        SIM_AreaOfEffect::ApplyShipExplosion(*this);
    }
    if (fleet != nullptr)
    {
        // Last, so that the count follows whatever the explosion did; RefreshAttackClassFlag
        // relies on it for the enemy fleet.
        fleet->UpdateClassesPresent();
    }
}

void SIM_Ship::AddTractorBeam(SIM_TractorProjector& beam)
{
    tractorBeams.push_back(&beam);
    UpdateTractorSlowdown();
    if (playerShip && IsFighter())
    {
        Say(SIM_CommsMessageId::COM_CAUGHTINTRACTOR, 0.7f);
    }
    if (squadron != nullptr)
    {
        squadron->ChooseLeader();
    }
}

void SIM_Ship::RemoveTractorBeam(SIM_TractorProjector& beam)
{
    std::erase(tractorBeams, &beam);
    UpdateTractorSlowdown();
    if (squadron != nullptr)
    {
        squadron->ChooseLeader();
    }
}

bool SIM_Ship::IsHeldByTractor(const SIM_TractorModule& module) const
{
    return std::any_of(tractorBeams.begin(), tractorBeams.end(),
                       [&](const SIM_TractorProjector* beam)
                       { return &beam->GetParentModule() == &module; });
}

// Sums the beams' weights by the health of their modules and compares the result with the ship's
// mass. Weights of 30 at full and 30 at half health make 45, which slows a ship of mass 100 by
// 0.45; a pull equal to the mass holds it still. Without beams the slowdown returns to 0.
void SIM_Ship::UpdateTractorSlowdown()
{
    float pull = 0.0f;
    for (const SIM_TractorProjector* beam : tractorBeams)
    {
        pull += beam->GetParentModule().healthRatio * beam->beamWeight;
    }
    // Taken from the last recalculation and without limpets, so their weight does not help the
    // ship resist a beam.
    const float shipMass = mass > 0.0f ? mass : 1.0f;
    slowdown = std::clamp(pull / shipMass, 0.0f, 1.0f);
    RecalculateStats();
}

void SIM_Ship::AttachLimpet(SIM_Limpet& limpet)
{
    limpets.push_back(&limpet);
    extraMass += limpet.weight;
    RecalculateStats();
    if (squadron != nullptr)
    {
        squadron->ChooseLeader();
        if (playerShip)
        {
            Say(SIM_CommsMessageId::COM_LIMPETATTACHED, 0.59f);
        }
    }
}

void SIM_Ship::KnockOffLimpets()
{
    if (limpets.empty())
    {
        return;
    }
    for (SIM_Limpet* limpet : limpets)
    {
        limpet->KnockOff();
    }
    limpets.clear();
    extraMass = 0.0f;
    RecalculateStats();
}

void SIM_Ship::ReleaseLimpets()
{
    if (limpets.empty())
    {
        return;
    }
    // Taken out first: freeing a limpet lets its launcher choose targets again.
    std::vector<SIM_Limpet*> freed = std::move(limpets);
    // A moved-from vector is not guaranteed to be empty, so it is cleared. If freeing a limpet
    // leads to DetachLimpet, that finds nothing to remove and returns.
    limpets.clear();
    for (SIM_Limpet* limpet : freed)
    {
        limpet->SetFree();
    }
    extraMass = 0.0f;
    RecalculateStats();
}

void SIM_Ship::DetachLimpet(SIM_Limpet& limpet)
{
    if (std::erase(limpets, &limpet) == 0)
    {
        return;
    }
    // Summed anew from those left and not subtracted, so no rounding remainder stays behind.
    // CanKeepFormation needs exactly zero once the last limpet is gone.
    extraMass = 0.0f;
    for (const SIM_Limpet* left : limpets)
    {
        extraMass += left->weight;
    }
    RecalculateStats();
}

void SIM_Ship::UpdateAttachedLimpets(const SIM_BattleFrame& frame)
{
    if (limpets.empty())
    {
        return;
    }
    // Limpets are let go when their host dies or leaves, so they do not stay bound to it.
    if (outOfPlay || state == SIM_ShipState::RETREATED)
    {
        ReleaseLimpets();
        return;
    }
    // By index: a limpet that lets go leaves the list at once.
    for (std::size_t i = 0; i < limpets.size();)
    {
        SIM_Limpet* limpet = limpets[i];
        limpet->Update(frame);
        if (limpet->state == SIM_LimpetState::ATTACHED && limpet->target == this)
        {
            ++i;
            continue;
        }
        // The index stays put, as the next limpet has moved into this place. If the limpet has
        // already removed itself, this call does nothing.
        DetachLimpet(*limpet);
    }
}

void SIM_Ship::SetSupportedBy(SIM_ShieldSupportBeam& beam)
{
    // A ship takes one support beam at a time; the beam's Fire checks for this before it calls.
    VLT_ASSERT(supportedBy == nullptr);
    supportedBy = &beam;
}

void SIM_Ship::ClearSupportedBy(const SIM_ShieldSupportBeam& beam)
{
    VLT_ASSERT(supportedBy == &beam);
    // A beam can clear only its own claim, so another beam's support is not ended by mistake.
    if (supportedBy == &beam)
    {
        supportedBy = nullptr;
    }
}

// Ends what this ship does to others with its tractors and support beams, so that nobody stays
// held or marked as supported by a ship that is leaving, dying or being deleted.
void SIM_Ship::StopProjecting()
{
    for (const auto& module : modules)
    {
        if (auto* tractor = dynamic_cast<SIM_TractorModule*>(module.get()))
        {
            tractor->ReleaseAll();
        }
        else if (auto* support = dynamic_cast<SIM_ShieldSupportBeam*>(module.get()))
        {
            support->StopSupporting();
        }
    }
}

SIM_Ship* FindShipByID(const SIM_Battle& battle, std::int32_t shipid, const SIM_Fleet* fleet)
{
    for (SIM_Ship* ship : battle.AllShips())
    {
        // Both must match, so ships of different fleets may carry the same number. Callers have to
        // handle null.
        if (ship->shipid == shipid && ship->fleet == fleet)
        {
            return ship;
        }
    }
    VLT_WARNING("Failed to find ship by ID");
    return nullptr;
}

SIM_Missile* SIM_Ship::FindNearestEnemyMissile() const
{
    bool decoyPassedOver = false;
    return FindNearestEnemyMissile(decoyPassedOver);
}

// Finds the closest enemy missile nobody is dealing with yet. decoyPassedOver tells the caller
// whether the scanner saved it from a harmless decoy that was closer.
SIM_Missile* SIM_Ship::FindNearestEnemyMissile(bool& decoyPassedOver) const
{
    SIM_Missile* best = nullptr;
    // The squared reach, a little under 10000 units; anything further away is not found.
    float bestSq = 9.998e7f;
    // The nearest free missile the scanner passed over, for its record only.
    float passedSq = bestSq;
    bool passedHarmless = false;
    for (SIM_Missile* missile : battle_.LiveMissiles())
    {
        if (missile->ownerFleet == fleet)
        {
            continue;
        }
        const bool free =
            missile->engagedBy == nullptr && missile->jammers.empty() && !missile->scrambled;
        const float dsq = DistanceSquared(missile->x, missile->y, x, y);
        // A good scanner tells the submunitions from the real thing.
        if (scannerAccuracy > 0.0f && missile->submunition &&
            battle_.GetRandom().Next() < scannerAccuracy)
        {
            if (SIM_ShipModule* scanner = FirstModuleOfClass(*this, "SIM_PDScannerModule"))
            {
                scanner->AddStatEffect();
            }
            if (free && dsq < passedSq)
            {
                passedSq = dsq;
                passedHarmless = missile->IsHarmlessDecoy();
            }
            continue;
        }
        if (dsq < bestSq && free)
        {
            best = missile;
            bestSq = dsq;
        }
    }
    // A decoy passed over at 100 units with the chosen missile at 150 counts; one at 200 would not
    // have been picked anyway. With no missile found the answer is false.
    decoyPassedOver = best != nullptr && passedHarmless && passedSq < bestSq;
    return best;
}
