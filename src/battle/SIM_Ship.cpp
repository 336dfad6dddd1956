#include "battle/SIM_Ship.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_CollisionAvoider.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_TargetManager.h"
#include "battle/SIM_TargetedModule.h"
#include "data/SIM_DesignSlot.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRandom.h"
#include "engine/MathFunctions.h"

namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}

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
    std::erase(battle_.ShipsInBattle(), this);
    std::erase(battle_.RemovalQueue(), this);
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

void SIM_Ship::ForgetShip(const SIM_Ship& other)
{
    if (targetManager)
    {
        targetManager->ForgetShip(other);
    }
    std::erase(attackers, &other);
    for (SIM_TargetedModule* module : targetedModules)
    {
        module->ForgetShip(other);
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
    return design && design->hull ? design->hull->GetClass() : SIM_ShipClass::CRUISER;
}

void SIM_Ship::SetFleet(SIM_Fleet& newFleet)
{
    fleet = &newFleet;
    fleet->liveShips.push_back(this);
    battle_.ShipsInBattle().push_back(this);
    playerShip = fleet == battle_.GetPlayerFleet();
}

void SIM_Ship::SetAngle(float degrees)
{
    if (degrees == heading)
    {
        return;
    }
    heading = degrees;
    cosHeading = std::cos(heading * kDegreesToRadians);
    sinHeading = std::sin(heading * kDegreesToRadians);
}

void SIM_Ship::InitFromDesign(SIM_ShipDesign& shipDesign,
                              std::unique_ptr<SIM_ShipOrders> shipOrders)
{
    design = &shipDesign;
    if (shipOrders)
    {
        orders = std::move(shipOrders);
    }
    SIM_ShipHull& hull = *design->hull;
    width = hull.width;
    height = hull.height;
    size = std::max(width, height);
    if (!IsFighter())
    {
        collisionAvoider = std::make_unique<SIM_CollisionAvoider>(*this, battle_.Avoiders());
    }
    integrity = 1.0f;
    maxSpeed = 0.0f;
    speed = 0.0f;
    destinationX = x;
    destinationY = y;
    heading = 0.0f;
    cosHeading = 1.0f;
    sinHeading = 0.0f;
    scannerAccuracy = 0.0f;

    // The ship AI's module comes first; the AI itself arrives with its own class.
    SIM_ShipModuleType* tactical = SIM_ShipModuleType::GetModuleType("tactical", true);
    auto ai = std::make_unique<SIM_ShipModule>(*tactical);
    tacticalModule = ai.get();
    AddModule(nullptr, std::move(ai), false);

    for (const SIM_DesignSlot& slot : design->slots)
    {
        if (slot.moduleType == nullptr)
        {
            continue;
        }
        SIM_ModuleFactory::Built built = SIM_ModuleFactory::Create(*slot.moduleType, orders.get());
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
        }
        if (built.cloak)
        {
            cloakModule = module;
        }
    }
    race = SIM_Race::GetRace(hull.GetRaceName(), false);
    VLT_ASSERT(race != nullptr);
    for (const auto& module : modules)
    {
        module->Initialise();
    }
    // The shield exists before the drawn ship is built, so its bubble is there and raised
    // from the first frame.
    hasShield = !shieldModules.empty();
    drawnShip->InitFromDesign();
    for (const auto& module : modules)
    {
        module->ApplyHullBonus();
    }
    for (const auto& module : modules)
    {
        module->ApplyAnomalies();
    }
    RecalculateStats();
    strength = moduleHitPoints;
    integrity = strength > 0.0f ? std::clamp(moduleHitPoints / strength, 0.0f, 1.0f) : 1.0f;

    // Arrival: outside the campaign the player's ships warp in (in survival everybody's);
    // in a campaign battle the attacker's do.
    bool warps;
    if (battle_.campaign)
    {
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
    targetManager = std::make_unique<SIM_TargetManager>(this);
}

void SIM_Ship::AddModule(const SIM_DesignSlot* slot, std::unique_ptr<SIM_ShipModule> module,
                         bool perFrame)
{
    module->SetShip(*this);
    if (slot != nullptr)
    {
        module->x = slot->x;
        module->y = slot->y;
        module->turretOffsets.insert(module->turretOffsets.end(), slot->turretPoints.begin(),
                                     slot->turretPoints.end());
        module->slotIndex = slot->slotIndex;
    }
    moduleHitPoints += module->hitpoints;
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
        moduleHitPoints += module->hitpoints;
        const std::string& className = module->GetClassName();
        if (className == "SIM_EngineModule")
        {
            thrust += module->GetConfigValue("thrust") * module->stackFactor;
        }
        else if (className == "SIM_PDScannerModule")
        {
            scannerAccuracy += module->value * module->stackFactor;
        }
        else if (className == "SIM_TargetBoosterModule")
        {
            targetBoost += module->value * module->stackFactor * module->GetHealth();
        }
        if (module->type->category == SIM_ModuleCategory::WEAPONS && module->GetHealth() > 0.0f)
        {
            weapons = true;
        }
    }
    for (const SIM_ShipModule* armour : armourModules)
    {
        // Absorption is the armour's hit points until armour modules land.
        armourLeft += armour->hitpoints;
        armourMaximum += armour->maxHitpoints;
    }
    hasWorkingWeapons = weapons ? 1.0f : 0.0f;
    armourPerModule = modules.empty() ? 0.0f : armourLeft / static_cast<float>(modules.size());
    armourFraction = armourMaximum > 0.0f ? armourLeft / armourMaximum : 0.0f;
    if (strength > 0.0f)
    {
        integrity = std::clamp(moduleHitPoints / strength, 0.0f, 1.0f);
    }
    const float effectiveThrust = thrust <= 0.0f ? 0.125f : thrust;
    float effectiveMass = mass <= 0.0f ? 1.0f : mass;
    effectiveMass += extraMass;
    const float multiplier =
        battle_.GetScenario()
            ? battle_.GetScenario()->GetMultiplier(SIM_AnomalyMultiplier::ENGINE_SPEED_MULTIPLIER)
            : 1.0f;
    maxSpeed = multiplier * effectiveThrust / effectiveMass;
    acceleration = maxSpeed / 200.0f;
    turnRate = effectiveThrust / effectiveMass * 0.5f * (IsFighter() ? 1.5f : 1.0f);
    if (slowdown > 0.0f)
    {
        maxSpeed *= 1.0f - slowdown;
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
    for (SIM_ShipModule* module : perFrameModules)
    {
        module->PreUpdate(frame);
    }
    for (SIM_ShipModule* module : perFrameModules)
    {
        module->Update(frame);
    }
    if (ecmShocked)
    {
        ecmShockTime -= frame.frameTime;
        if (ecmShockTime <= 0.0f)
        {
            ecmShocked = false;
        }
    }
}

void SIM_Ship::SlowUpdate(float dt)
{
    if (state == SIM_ShipState::ACTIVE)
    {
        for (const auto& module : modules)
        {
            if (module->active)
            {
                module->SlowUpdate(dt);
            }
        }
    }
}

void SIM_Ship::Update(const SIM_BattleFrame& frame)
{
    if (state == SIM_ShipState::ACTIVE)
    {
        timeAlive += frame.frameTime;
        UpdateMovement(frame);
        drawnShip->UpdateDrawLayer();
        targetManager->Update();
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
    if (collisionAvoider)
    {
        collisionAvoider->Update(frame.frameTime);
    }
    float desired = heading;
    if (movingToDestination)
    {
        desired = GetAngleBetween(x, y, destinationX, destinationY);
    }
    const float dx = destinationX - x;
    const float dy = destinationY - y;
    const float distanceToDestination = std::sqrt(dx * dx + dy * dy);
    TurnTowards(desired, f);
    UpdateSpeed(f);
    const float step = speed * f;
    if (!IsFighter() && distanceToDestination < step)
    {
        x = destinationX;
        y = destinationY;
        return;
    }
    float stepX = step * sinHeading;
    float stepY = -step * cosHeading;
    if (collisionAvoider)
    {
        const float w = collisionAvoider->GetWeight();
        stepX = w * step * collisionAvoider->GetAvoidanceX() + (1.0f - w) * stepX;
        stepY = w * step * collisionAvoider->GetAvoidanceY() + (1.0f - w) * stepY;
    }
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
    const float step = turnRate * f * std::max(throttle, 0.5f);
    const float turned = TurnTowardsAngle(heading, desiredHeading, step);
    if (turned != heading)
    {
        heading = turned;
        cosHeading = std::cos(heading * kDegreesToRadians);
        sinHeading = std::sin(heading * kDegreesToRadians);
    }
}

void SIM_Ship::UpdateSpeed(float f)
{
    const float wanted = maxSpeed * throttle;
    if (wanted > speed)
    {
        speed = std::min(speed + acceleration * f, wanted);
    }
    else if (wanted < speed)
    {
        speed = std::max(speed - acceleration * f, 0.0f);
    }
    for (Push& push : pushes)
    {
        push.dx -= push.dx * 0.04f * f;
        push.dy -= push.dy * 0.04f * f;
    }
    std::erase_if(pushes, [](const Push& push)
                  { return std::sqrt(push.dx * push.dx + push.dy * push.dy) < 0.002f; });
}

void SIM_Ship::LeaveBattlefield()
{
    if (slowdown > 0.0f || ecmShocked)
    {
        return;
    }
    state = SIM_ShipState::WARPING;
    drawnShip->StartWarpOut();
}

void SIM_Ship::AddPush(float angle, float force)
{
    const float k = design && design->weight > 0.0f ? force * 0.5f / design->weight : 0.0f;
    if (k < 0.01f)
    {
        return;
    }
    pushes.push_back(
        Push{k * std::sin(angle * kDegreesToRadians), -k * std::cos(angle * kDegreesToRadians)});
}

void SIM_Ship::ApplyShockwave(float strength, float px, float py)
{
    const float d2 = DistanceSquared(x, y, px, py);
    if (d2 > 65536.0f || width <= 0.0f)
    {
        return;
    }
    const float g = strength * std::clamp(1.0f - d2 / 65536.0f, 0.0f, 1.0f) * 64.0f / width;
    const float a = GetAngleBetween(px, py, x, y) * kDegreesToRadians;
    pushes.push_back(Push{g * std::sin(a), -g * std::cos(a)});
}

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

bool SIM_Ship::ApplyECMShock(float duration, float shockStrength)
{
    if (outOfPlay)
    {
        return false;
    }
    float resistance = 0.0f;
    for (const auto& module : modules)
    {
        if (module->GetClassName() == "SIM_ECMShieldModule")
        {
            resistance += module->value * module->stackFactor;
        }
    }
    resistance = std::max(resistance, 1.0f);
    const float chance = std::clamp(shockStrength / resistance, 0.02f, 1.0f);
    if (GRandom::Next() >= chance)
    {
        return false;
    }
    ecmShockTime = duration;
    ecmShocked = true;
    return true;
}

void SIM_Ship::AddAttacker(SIM_Ship& attacker)
{
    attackers.push_back(&attacker);
}

void SIM_Ship::UpdateThreat()
{
    float sum = 0.0f;
    for (const SIM_Ship* attacker : attackers)
    {
        sum += attacker->strength;
    }
    threat = strength > 0.0f ? sum / strength : 0.0f;
}

void SIM_Ship::LocalToWorld(float localX, float localY, float& worldX, float& worldY) const
{
    worldX = localX * cosHeading - localY * sinHeading + x;
    worldY = localX * sinHeading + localY * cosHeading + y;
}

const SIM_ShipTargetData* SIM_Ship::NextDamagePoint()
{
    if (design == nullptr || design->hull == nullptr || design->hull->targets.empty())
    {
        return nullptr;
    }
    const auto& points = design->hull->targets;
    if (nextDamagePoint_ >= points.size())
    {
        nextDamagePoint_ = 0;
    }
    return points[nextDamagePoint_++].get();
}

void SIM_Ship::BeginDestruction()
{
    if (outOfPlay)
    {
        return;
    }
    outOfPlay = true;
    state = SIM_ShipState::DYING;
    drawnShip->BeginDestruction();
}

void SIM_Ship::Destroy()
{
    if (state == SIM_ShipState::DESTROYED)
    {
        return;
    }
    outOfPlay = true;
    state = SIM_ShipState::DESTROYED;
    integrity = 0.0f;
    // The avoider goes first: no neighbour may keep it once the ship is gone.
    collisionAvoider.reset();
    battle_.OnShipDestroyed(*this);
    if (fleet != nullptr)
    {
        fleet->UpdateStrength();
        fleet->UpdateClassesPresent();
    }
}

SIM_Ship* FindShipByID(const SIM_Battle& battle, std::int32_t shipid, const SIM_Fleet* fleet)
{
    for (SIM_Ship* ship : battle.AllShips())
    {
        if (ship->shipid == shipid && ship->fleet == fleet)
        {
            return ship;
        }
    }
    VLT_WARNING("Failed to find ship by ID");
    return nullptr;
}

bool SIM_Ship::TakeDamage(SIM_ShipModule* source, float damage, float armourPenetration,
                          float shieldPenetration, const SIM_ShipTargetData* hit, float dirX,
                          float dirY, bool ignoreShields)
{
    hitFlag = true;
    if (hasShield && !ignoreShields && !ShieldCanBePenetratedBy(shieldPenetration))
    {
        return false;
    }
    float left = damage;
    for (const auto& module : modules)
    {
        if (left <= 0.0f)
        {
            break;
        }
        if (module->hitpoints > 0.0f)
        {
            const float taken = std::min(left, module->hitpoints);
            module->hitpoints -= taken;
            left -= taken;
            module->healthRatio = module->GetHealth();
        }
    }
    float total = 0.0f;
    for (const auto& module : modules)
    {
        total += module->hitpoints;
    }
    if (total <= 0.0f)
    {
        BeginDestruction();
    }
    else
    {
        RecalculateStats();
    }
    return true;
}

bool SIM_Ship::ShieldCanBePenetratedBy(float shieldPenetration) const
{
    return !hasShield || shieldPenetration >= 5.0f;
}

void SIM_Ship::AddRadiationSource(float amount, float decay) {}
