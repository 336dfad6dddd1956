/*
 * Steers one ship through the battle by setting its destination and throttle. SlowUpdate drives
 * it: a docked ship is skipped, a direct move order comes next, then formation flying, and after
 * these the state machine, whose state ChooseState reconsiders at intervals. In a fight,
 * FightTargetPart picks a target by lowest score and keeps the ship inside a band of distances
 * from it; the retreat and carrier steps take it out of the fight. SetOrders supplies the order
 * flags and the enemy fleet that these steps rely on. The target and carrier pointers are
 * borrowed, and ForgetShip clears them when a ship goes away.
 */
#include "battle/SIM_TacticalModule.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_CarrierModule.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_FleetPositionIndex.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_TargetManager.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
// Scores and squared distances at or above this never count.
constexpr float kNoScore = 9.998e7f;

// The point at distance s from (x, y) along the bearing (a negative s goes the other way).
void MoveAlong(float& x, float& y, float bearing, float s)
{
    // Bearing 0 points up the map, towards smaller y, and 90 points towards larger x: 10 units
    // along 90 adds 10 to x.
    x += s * std::sin(bearing * kDegreesToRadians);
    y -= s * std::cos(bearing * kDegreesToRadians);
}

bool IsInPlayState(const SIM_Ship& ship)
{
    return ship.state != SIM_ShipState::WARPING && ship.state != SIM_ShipState::RETREATED;
}
} // namespace

SIM_TacticalModule::SIM_TacticalModule(SIM_ShipModuleType& moduleType) : SIM_ShipModule(moduleType)
{
}

void SIM_TacticalModule::SetOrders(SIM_ShipOrders* shipOrders)
{
    VLT_ASSERT(shipOrders != nullptr);
    // Random starting values keep ships that get their orders together from choosing states and
    // targets in the same slow update.
    moveTimer = ship->GetBattle().GetRandom().Range(0.0f, 3000.0f);
    stateTimer = ship->GetBattle().GetRandom().Range(0.0f, 3000.0f);
    orders = shipOrders;
    engageRange = 0.0f;
    target = nullptr;
    enemyFleet = ship != nullptr && ship->fleet != nullptr ? ship->fleet->enemy : nullptr;
    if (ship == nullptr || orders == nullptr)
    {
        return;
    }
    isFighter = ship->IsFighter();
    inFormation = orders->HasOrder("FORMATION");
    attackFighters = orders->HasOrder("ATTACK_FIGHTERS");
    attackFrigates = orders->HasOrder("ATTACK_FRIGATES");
    attackCruisers = orders->HasOrder("ATTACK_CRUISERS");
    keepMoving = orders->HasOrder("KEEPMOVING");
    vulture = orders->HasOrder("VULTURE");
    stickTogether = orders->HasOrder("STICKTOGETHER") && ship->squadron != nullptr;
}

void SIM_TacticalModule::RefreshOrders()
{
    if (orders == nullptr || ship == nullptr)
    {
        return;
    }
    // The formation flag alone is read again; the attack and movement flags keep the values cached
    // by SetOrders. A ship that dropped out of formation rejoins here if it still has the order.
    SIM_ShipOrders::ResolveTargets(*orders, *ship);
    inFormation = orders->HasOrder("FORMATION");
}

void SIM_TacticalModule::Say(SIM_CommsMessageId id, float priority) const
{
    if (ship->playerShip)
    {
        ship->Say(id, priority);
    }
}

void SIM_TacticalModule::SetDestination(float x, float y)
{
    ship->destinationX = x;
    ship->destinationY = y;
}

void SIM_TacticalModule::SlowUpdate(float dt)
{
    // Both timers stand still while docked and ChooseState is not reached from here, so leaving
    // this state takes a call from elsewhere.
    if (state == SIM_AIState::DOCKED)
    {
        return;
    }
    // This branch bypasses formation and state alike. The timers stand still meanwhile, so the
    // usual behaviour picks up where it left off.
    if (orderedMove == 1)
    {
        // The player's move order is followed as given.
        SIM_TargetManager& manager = ship->GetTargetManager();
        if (!manager.Empty())
        {
            float x = 0.0f;
            float y = 0.0f;
            manager.GetTargetPosition(x, y);
            SetDestination(x, y);
            ship->movingToDestination = true;
            ship->throttle = 1.0f;
        }
        else
        {
            ship->movingToDestination = false;
            ship->throttle = 0.0f;
        }
        return;
    }
    // Counted before the formation branch, so a ship that leaves formation after a while counts as
    // overdue in FightStep and looks for a target at once.
    moveTimer += dt;
    if (inFormation)
    {
        FormationStep();
        return;
    }
    stateTimer += dt;
    if (stateTimer > stateInterval)
    {
        // The switch below already acts on the state chosen here, within the same update.
        ChooseState();
        stateTimer = 0.0f;
    }
    switch (state)
    {
    case SIM_AIState::FIGHT:
        FightStep();
        break;
    case SIM_AIState::RETREAT:
        RetreatStep();
        break;
    case SIM_AIState::TO_CARRIER:
        CarrierStep();
        break;
    case SIM_AIState::ORDERED_RETREAT:
        ship->throttle = 1.0f; // the ship's movement steers it off the map
        break;
    case SIM_AIState::DOCKED:
        break;
    }
}

void SIM_TacticalModule::SetState(SIM_AIState newState)
{
    const SIM_AIState old = state;
    state = newState;
    // The actions below belong to entering a state. Without this return, a ship that ChooseState
    // confirms in FIGHT would get a new destination each time, cutting short the course it is on.
    if (old == newState)
    {
        return;
    }
    switch (newState)
    {
    case SIM_AIState::FIGHT:
        ship->throttle = 1.0f;
        FightTargetPart();
        break;
    case SIM_AIState::RETREAT:
        target = nullptr;
        ship->throttle = 1.0f;
        SetRetreatDestination();
        break;
    case SIM_AIState::TO_CARRIER:
        ship->GetDrawnShip().SetWantedDrawLayer(0);
        HeadForCarrier();
        break;
    case SIM_AIState::DOCKED:
    case SIM_AIState::ORDERED_RETREAT:
        break;
    }
}

// Settles the state in order of urgency: the fleet's retreat first, then fighting on while the
// ship is able and enemies live, then a carrier for fighters, and plain retreat when nothing else
// fits.
void SIM_TacticalModule::ChooseState()
{
    SIM_Battle& battle = ship->GetBattle();
    if (battle.GetRetreatManager().retreating && ship->playerShip)
    {
        SetState(SIM_AIState::ORDERED_RETREAT);
        return;
    }
    // LASTSTAND keeps even a disarmed ship in the fight, though the damage limit below can still
    // pull it out.
    const bool fightsOn = !disarmed || (orders != nullptr && orders->HasOrder("LASTSTAND"));
    if (fightsOn && enemyFleet != nullptr && !enemyFleet->liveShips.empty())
    {
        // A ship without orders gets -1, which counts as having no damage limit.
        const float level = orders != nullptr ? orders->cautiousLevel : -1.0f;
        if (level <= 0.0f)
        {
            // Without a damage limit the state stays, except that a fighter launched from
            // its carrier goes back to the fight.
            if (state == SIM_AIState::DOCKED)
            {
                SetState(SIM_AIState::FIGHT);
            }
            return;
        }
        const float damage = 1.0f - ship->integrity;
        // With a limit of 0.3, an integrity of 0.8 means damage of 0.2 and the ship fights; at 0.6
        // the damage is 0.4 and it leaves.
        if (damage < level)
        {
            SetState(SIM_AIState::FIGHT);
            return;
        }
        if (isFighter)
        {
            carrier = FindNearestCarrier();
            if (carrier != nullptr)
            {
                SetState(SIM_AIState::TO_CARRIER);
                return;
            }
        }
        SetState(SIM_AIState::RETREAT);
        return;
    }
    // The state test keeps a ship that is already retreating from repeating the message at each
    // choice.
    if (ship->playerShip && state != SIM_AIState::RETREAT && disarmed)
    {
        Say(SIM_CommsMessageId::COM_RETREATWEAPONSDESTROYED, 0.9f);
    }
    if (isFighter)
    {
        carrier = FindNearestCarrier();
        if (carrier != nullptr)
        {
            SetState(SIM_AIState::TO_CARRIER);
            return;
        }
    }
    SetState(SIM_AIState::RETREAT);
}

void SIM_TacticalModule::FightStep()
{
    if (enemyFleet == nullptr || enemyFleet->liveShips.empty())
    {
        // With no enemies left ChooseState cannot pick FIGHT, so the ship moves on to a carrier or
        // a retreat.
        ChooseState();
        return;
    }
    const SIM_FighterSquadron* squadron = ship->squadron;
    // The leader fails the last test and goes on to choose targets below. Wingmen return early, so
    // this step neither renews their target nor gives them a course of their own.
    if (stickTogether && !inFormation && squadron != nullptr && squadron->leader != nullptr &&
        squadron->leader != ship)
    {
        // A wingman flies its place of the wedge.
        float x = 0.0f;
        float y = 0.0f;
        squadron->leader->LocalToWorld(ship->formationX, ship->formationY, x, y);
        SetDestination(x, y);
        ship->throttle = 1.0f;
        ship->movingToDestination = true;
        return;
    }
    // 1024 is 32 squared, so within 32 units counts as arrived. A ship that arrives keeps its
    // target if it is still valid; one that has been under way for more than 2000 drops it and
    // chooses again.
    if (DistanceSquared(ship->x, ship->y, ship->destinationX, ship->destinationY) >= 1024.0f)
    {
        if (moveTimer <= 2000.0f)
        {
            return; // still on its way
        }
        target = nullptr;
    }
    FightTargetPart();
}

void SIM_TacticalModule::FightTargetPart()
{
    if (target != nullptr)
    {
        // A target must stay in play and keep a positive priority. Without orders this is false,
        // so the target is chosen afresh each time.
        const bool keep = !target->IsOutOfPlay() && IsInPlayState(*target) && orders != nullptr &&
                          orders->GetAttackPriority(target) > 0.0f;
        // IsDecoy vouches for the cast. A decoy that is not deployed is given up as a target.
        const bool parkedDecoy =
            target->IsDecoy() && !static_cast<const SIM_DecoyShip*>(target)->deployed;
        if (!keep || parkedDecoy)
        {
            target = nullptr;
        }
    }
    if (target == nullptr)
    {
        ChooseTarget();
    }
    // Starting from the ship's own position means that a ship without a target gets the place
    // where it already is as its destination.
    float px = ship->x;
    float py = ship->y;
    if (target == nullptr)
    {
        ship->throttle = 0.0f;
        ship->movingToDestination = false;
    }
    else
    {
        const float q = DistanceSquared(ship->x, ship->y, target->x, target->y);
        const float bearing = GetAngleBetween(ship->x, ship->y, target->x, target->y);
        const float outer = engageRange;
        const float inner = closeRange;
        // The band runs from closeRange to engageRange. With 300 and 600, a target 800 away brings
        // the ship 500 closer. At 250 the ship backs off by 50, while at 290 the gap of 10 is
        // raised to 33.
        if (q > outer * outer)
        {
            // Close in until the target is at the inner edge of the band.
            MoveAlong(px, py, bearing, std::sqrt(q) - inner);
            ship->throttle = 1.0f;
            ship->movingToDestination = true;
        }
        else if (q <= inner * inner)
        {
            // Too close: back off, by at least 33 units.
            MoveAlong(px, py, bearing, std::min(std::sqrt(q) - inner, -33.0f));
            ship->throttle = 1.0f;
            ship->movingToDestination = true;
        }
        else if (isFighter)
        {
            // Fighters keep making passes around their target.
            px = target->x;
            py = target->y;
            const float around = ship->GetBattle().GetRandom().Range(0.0f, 360.0f);
            MoveAlong(px, py, around, ship->GetBattle().GetRandom().Range(inner, outer));
            ship->movingToDestination = true;
        }
        else if (keepMoving)
        {
            // A point up to 100 units away on each axis is drawn, then pulled back into the band.
            // With a band of 300 to 600, a point 650 from the target moves 50 towards it, and one
            // at 280 moves 20 away.
            px = ship->x + ship->GetBattle().GetRandom().Range(-100.0f, 100.0f);
            py = ship->y + ship->GetBattle().GetRandom().Range(-100.0f, 100.0f);
            const float d = Distance(px, py, target->x, target->y);
            const float toTarget = GetAngleBetween(px, py, target->x, target->y);
            if (d > outer)
            {
                MoveAlong(px, py, toTarget, d - outer);
            }
            else if (d < inner)
            {
                MoveAlong(px, py, toTarget, d - inner);
            }
            ship->throttle = 1.0f;
            ship->movingToDestination = true;
        }
        else
        {
            // In the band: hold position and let the weapons work.
            ship->throttle = 0.0f;
            ship->movingToDestination = false;
        }
    }
    // An escort uses the point found above merely as a direction: it takes its place beside its
    // charge, on the side facing that point.
    if (orders != nullptr && orders->HasOrder("ESCORT"))
    {
        const SIM_ShipOrder* escort = orders->FindOrder("ESCORT");
        VLT_ASSERT(escort != nullptr);
        const SIM_Ship* charge = escort != nullptr ? escort->resolvedTarget : nullptr;
        VLT_ASSERT(charge != nullptr);
        if (charge != nullptr && !charge->IsOutOfPlay())
        {
            const float e = GetAngleBetween(charge->x, charge->y, px, py);
            const float d = escort->float1;
            px = charge->x;
            py = charge->y;
            if (isFighter)
            {
                // A fighter goes half the distance towards that side and half in a random
                // direction. With an escort distance of 200 it therefore stays within 200 of its
                // charge while its place keeps changing.
                MoveAlong(px, py, e, d / 2.0f);
                MoveAlong(px, py, ship->GetBattle().GetRandom().Next() * 360.0f, d / 2.0f);
            }
            else
            {
                MoveAlong(px, py, e, d);
            }
        }
    }
    ClampToMap(px, py);
    SetDestination(px, py);
    // Restarts the time that FightStep allows for reaching this destination.
    moveTimer = 0.0f;
}

void SIM_TacticalModule::ChooseTarget()
{
    engageRange = 100.0f;
    // The classes named in the orders come first; if none of them offers a target, the second
    // search admits any class.
    SIM_Ship* best = FindBestTarget(true);
    if (best == nullptr)
    {
        best = FindBestTarget(false);
    }
    if (best != nullptr)
    {
        engageRange = orders != nullptr ? orders->GetAttackRange(best) : 300.0f;
        // The inner edge of the band is half the attack range, so a range of 600 keeps the ship
        // between 300 and 600.
        closeRange = engageRange * 0.5f;
        if (best != target)
        {
            Say(SIM_CommsMessageId::COM_TARGETSELECTED, 0.1f);
        }
    }
    target = best;
}

SIM_Ship* SIM_TacticalModule::FindBestTarget(bool classFilter) const
{
    if (enemyFleet == nullptr)
    {
        return nullptr;
    }
    // With the filter on and no class ordered, no ship can qualify.
    if (classFilter && !attackCruisers && !attackFrigates && !attackFighters)
    {
        return nullptr;
    }
    // Looked up by name, so once per class rather than once per candidate.
    Priorities priority{};
    if (orders != nullptr)
    {
        for (const SIM_ShipClass shipClass :
             {SIM_ShipClass::CRUISER, SIM_ShipClass::FRIGATE, SIM_ShipClass::FIGHTER})
        {
            priority[static_cast<size_t>(shipClass)] = orders->GetAttackPriority(shipClass);
        }
    }
    // The search from the ship outward stops once no ship further out can beat the best so
    // far; that bound holds while no priority is above 1 (a score then never falls with
    // distance).
    bool outward = std::isfinite(ship->x) && std::isfinite(ship->y);
    for (const float p : priority)
    {
        // Above 1 the score can fall with distance: a priority of 1.5 gives m - 1.5m = -0.5m, so a
        // farther ship would win and stopping early could miss it. The plain walk handles such
        // priorities.
        outward = outward && p <= 1.0f;
    }
    const SIM_FleetPositionIndex* positions = outward ? enemyFleet->SettledPositions() : nullptr;
    if (positions == nullptr)
    {
        return FindBestTargetByWalk(classFilter, priority);
    }
    SIM_Ship* best = FindBestTargetOutward(*positions, classFilter, priority);
    SIM_Battle& battle = ship->GetBattle();
    // In this mode both searches run and their agreement is counted; the walk's answer is the one
    // used.
    if (battle.GetTargetLookup() == SIM_AvoiderIndex::Lookup::CHECKED)
    {
        SIM_Ship* walked = FindBestTargetByWalk(classFilter, priority);
        battle.CountTargetLookup(walked == best);
        best = walked;
    }
    return best;
}

SIM_Ship* SIM_TacticalModule::FindBestTargetByWalk(bool classFilter,
                                                   const Priorities& priority) const
{
    SIM_Ship* best = nullptr;
    // This also caps the reach. An armed ship of priority 1 stops counting near 9999 units and one
    // of priority 0 near 5000, so the result can be null while enemies live.
    float bestScore = kNoScore;
    for (SIM_Ship* candidate : enemyFleet->liveShips)
    {
        float score = 0.0f;
        if (ScoreTarget(*candidate, classFilter, priority, score) && score < bestScore)
        {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

SIM_Ship* SIM_TacticalModule::FindBestTargetOutward(const SIM_FleetPositionIndex& positions,
                                                    bool classFilter,
                                                    const Priorities& priority) const
{
    // The walk keeps the first of the lowest scores in list order; so does the place in the
    // list here, whatever order the cells give.
    SIM_Ship* best = nullptr;
    float bestScore = kNoScore;
    std::uint32_t bestOrder = 0;
    // Only the classes that can qualify count for the bound; with the filter on and none of
    // them in the fleet the answer is known at once.
    const std::array<bool, 3> allowed = {!classFilter || attackCruisers,
                                         !classFilter || attackFrigates,
                                         !classFilter || attackFighters};
    // Without the filter, a ship outside the three classes can still score, with a priority of 0,
    // so the bound must not assume a highest priority below 0.
    float highest = classFilter ? -1.0f : 0.0f;
    std::uint32_t qualifying = 0;
    for (std::size_t c = 0; c < priority.size(); ++c)
    {
        if (allowed[c])
        {
            highest = std::max(highest, priority[c]);
            qualifying += positions.CountOfClass(c);
        }
    }
    if (classFilter && qualifying == 0)
    {
        return nullptr;
    }
    positions.ForEachOutward(
        ship->x, ship->y,
        [&](const SIM_FleetPositionIndex::Entry& entry)
        {
            float score = 0.0f;
            if (!ScoreTarget(*entry.ship, classFilter, priority, score))
            {
                return;
            }
            if (score < bestScore ||
                (score == bestScore && best != nullptr && entry.order < bestOrder))
            {
                bestScore = score;
                best = entry.ship;
                bestOrder = entry.order;
            }
        },
        [&](float beyond)
        {
            // The lowest score a ship at least that far away can have.
            const float m = std::max(beyond, 160000.0f);
            // The distance is squared here: at 1000 units with a highest priority of 0.8, the
            // bound is 1000000 + 3000000 * 0.2 = 1600000. Doubling the score of unarmed ships can
            // only raise it, so the bound still holds.
            const float bound = m + 3.0f * m * (1.0f - highest);
            // An equal bound does not end the search, because a ship farther out may tie with the
            // best and stand earlier in the list.
            return best != nullptr ? bound > bestScore : bound >= kNoScore;
        });
    return best;
}

// Gives the candidate a score of which the lowest wins, or returns false and leaves the score
// alone when the ship does not qualify. FindBestTargetOutward derives its stopping bound from this
// formula, so the two must change together.
bool SIM_TacticalModule::ScoreTarget(const SIM_Ship& candidate, bool classFilter,
                                     const Priorities& priority, float& score) const
{
    if (!IsInPlayState(candidate))
    {
        return false;
    }
    if (classFilter)
    {
        switch (candidate.GetHullClass())
        {
        case SIM_ShipClass::CRUISER:
            if (!attackCruisers)
            {
                return false;
            }
            break;
        case SIM_ShipClass::FRIGATE:
            if (!attackFrigates)
            {
                return false;
            }
            break;
        case SIM_ShipClass::FIGHTER:
            if (!attackFighters)
            {
                return false;
            }
            break;
        default:
            return false;
        }
    }
    // Everything nearer than 400 counts as 400: up close only the priorities decide.
    const float m =
        std::max(DistanceSquared(ship->x, ship->y, candidate.x, candidate.y), 160000.0f);
    const auto candidateClass = static_cast<size_t>(candidate.GetHullClass());
    const float p = candidateClass < priority.size() ? priority[candidateClass] : 0.0f;
    // Priority 1 leaves the squared distance as it is, 0.5 makes it 2.5 times as large and 0 four
    // times. A ship of priority 1 at 1000 units thus ties with one of priority 0 at 500.
    score = m + 3.0f * m * (1.0f - p);
    // Without the VULTURE order, a ship with no working weapons scores as if it were about 1.4
    // times as far away.
    if (!vulture && candidate.hasWorkingWeapons <= 0.0f)
    {
        score *= 2.0f;
    }
    return true;
}

void SIM_TacticalModule::FormationStep()
{
    // SlowUpdate returns before ChooseState while the ship is in formation, so the fleet's retreat
    // has to be noticed here.
    if (ship->GetBattle().GetRetreatManager().retreating && ship->playerShip)
    {
        SetState(SIM_AIState::ORDERED_RETREAT);
        ship->throttle = 1.0f;
        return;
    }
    const SIM_ShipOrder* order = orders != nullptr ? orders->FindOrder("FORMATION") : nullptr;
    VLT_ASSERT(order != nullptr);
    const SIM_Ship* leader = order != nullptr ? order->resolvedTarget : nullptr;
    VLT_ASSERT(leader != nullptr);
    if (leader == nullptr)
    {
        inFormation = false;
        return;
    }
    if (leader->IsOutOfPlay())
    {
        inFormation = false; // fights on its own from the next slow update
    }
    // The offset is along the map's axes and does not turn with the leader, unlike a wingman's
    // place in the wedge.
    float px = leader->x + order->float1;
    float py = leader->y + order->float2;
    ClampToMap(px, py);
    SetDestination(px, py);
    ship->movingToDestination = true;
    // Unwrapped on purpose: a ship facing away from its place turns before it thrusts.
    const float a = ship->heading - GetAngleBetween(ship->x, ship->y, px, py);
    if (a < -90.0f || a > 90.0f)
    {
        ship->throttle = 0.0f;
    }
    else
    {
        const float w = ship->width;
        const float q = DistanceSquared(ship->x, ship->y, px, py);
        // Throttle eases off with the square of the distance inside one ship's width. At a width
        // of 50, a gap of 25 gives 625 / 2500 = 0.25. A width of zero gets full throttle and
        // avoids the division.
        ship->throttle = w > 0.0f ? std::clamp(q / (w * w), 0.0f, 1.0f) : 1.0f;
    }
}

// Heads for the nearest edge of the fleet's strip. With a strip from x 100 to 300 and y 50 to 600,
// a ship at (900, 700) is sent to (300, 600). A ship already between left and right keeps its own
// position as its destination.
void SIM_TacticalModule::SetRetreatDestination()
{
    float px = ship->x;
    float py = ship->y;
    if (ship->fleet != nullptr)
    {
        const SIM_Fleet::Strip& zone = ship->fleet->strip;
        const auto top = static_cast<float>(zone.top);
        const auto bottom = static_cast<float>(zone.bottom);
        if (ship->x < static_cast<float>(zone.left))
        {
            px = static_cast<float>(zone.left);
            // The inner max keeps the upper limit from falling below the lower one, which
            // std::clamp does not allow.
            py = std::clamp(ship->y, top, std::max(top, bottom));
        }
        else if (ship->x > static_cast<float>(zone.right))
        {
            px = static_cast<float>(zone.right);
            py = std::clamp(ship->y, top, std::max(top, bottom));
        }
    }
    ClampToMap(px, py);
    SetDestination(px, py);
    ship->movingToDestination = true;
}

void SIM_TacticalModule::RetreatStep()
{
    const float q = DistanceSquared(ship->x, ship->y, ship->destinationX, ship->destinationY);
    // Until the ship is within 32 units, the course set on entering the state stands.
    if (q >= 1024.0f)
    {
        return;
    }
    if (!isFighter)
    {
        // Larger ships stop here and wait until ChooseState picks another state.
        ship->throttle = 0.0f;
        ship->movingToDestination = false;
        return;
    }
    // A fighter with nowhere to go patrols its own deployment zone at quarter throttle.
    ship->throttle = 0.25f;
    if (q < 1024.0f || moveTimer > 3000.0f)
    {
        const SIM_Fleet::Strip& zone = ship->fleet->strip;
        float px = static_cast<float>(zone.left) + ship->GetBattle().GetRandom().Next() *
                                                       static_cast<float>(zone.right - zone.left);
        float py = static_cast<float>(zone.top) + ship->GetBattle().GetRandom().Next() *
                                                      static_cast<float>(zone.bottom - zone.top);
        ClampToMap(px, py);
        SetDestination(px, py);
        ship->movingToDestination = true;
    }
}

SIM_CarrierModule* SIM_TacticalModule::GetUsableCarrierModule(const SIM_Ship& ship)
{
    for (const auto& module : ship.modules)
    {
        // The name must match exactly before the cast, so a module reporting another class name is
        // passed over. The first bay with both health and supplies is returned.
        if (module->GetClassName() != "SIM_CarrierModule")
        {
            continue;
        }
        auto* carrierModule = static_cast<SIM_CarrierModule*>(module.get());
        if (carrierModule->healthRatio > 0.0f && carrierModule->GetSuppliesRatio() > 0.0f)
        {
            return carrierModule;
        }
    }
    return nullptr;
}

SIM_Ship* SIM_TacticalModule::FindNearestCarrier() const
{
    if (ship->fleet == nullptr)
    {
        return nullptr;
    }
    SIM_Ship* nearest = nullptr;
    float best = kNoScore;
    for (SIM_Ship* other : ship->fleet->liveShips)
    {
        if (!IsInPlayState(*other) || other->IsDecoy() || GetUsableCarrierModule(*other) == nullptr)
        {
            continue;
        }
        const float q = DistanceSquared(ship->x, ship->y, other->x, other->y);
        if (q < best)
        {
            best = q;
            nearest = other;
        }
    }
    return nearest;
}

void SIM_TacticalModule::HeadForCarrier()
{
    // When none is found, carrier is left null and the course unchanged; CarrierStep reads that
    // null as its cue to retreat.
    carrier = FindNearestCarrier();
    if (carrier == nullptr)
    {
        return;
    }
    target = nullptr;
    SetDestination(carrier->x, carrier->y);
    ship->movingToDestination = true;
    ship->throttle = 1.0f;
    Say(SIM_CommsMessageId::COM_HEADINGFORCARRIER, 0.42f);
}

// Aims at a usable bay rather than the carrier's centre, which serves as the fallback. CarrierStep
// asks again at each step because the carrier may have moved.
void SIM_TacticalModule::GetDockPoint(float& x, float& y) const
{
    VLT_ASSERT(carrier != nullptr);
    if (carrier == nullptr)
    {
        x = ship->x;
        y = ship->y;
        return;
    }
    if (const SIM_CarrierModule* bay = GetUsableCarrierModule(*carrier))
    {
        bay->GetWorldPosition(x, y);
        return;
    }
    x = carrier->x;
    y = carrier->y;
}

void SIM_TacticalModule::CarrierStep()
{
    if (carrier == nullptr || carrier->IsOutOfPlay() || GetUsableCarrierModule(*carrier) == nullptr)
    {
        if (isFighter)
        {
            HeadForCarrier();
        }
        // Tested a second time because HeadForCarrier may have found another carrier; the trip is
        // given up only if it has not.
        if (carrier == nullptr || carrier->IsOutOfPlay() ||
            GetUsableCarrierModule(*carrier) == nullptr)
        {
            carrier = nullptr;
            SetState(SIM_AIState::RETREAT);
            // Undoes the draw layer that SetState asked for when the approach began.
            ship->GetDrawnShip().ResetWantedDrawLayer();
            return;
        }
    }
    float dockX = 0.0f;
    float dockY = 0.0f;
    GetDockPoint(dockX, dockY);
    SetDestination(dockX, dockY);
    ship->movingToDestination = true;
    ship->throttle = 1.0f;
    // The radius grows with speed so that a fast fighter is less likely to fly past the bay
    // between two checks. A speed times frame factor of 6 gives 24; 2 is raised to 20 and 10 is
    // cut to 32.
    const float dockRadius =
        std::clamp(ship->speed * ship->GetBattle().GetFrameFactor() * 4.0f, 20.0f, 32.0f);
    if (dockRadius <= Distance(ship->x, ship->y, dockX, dockY))
    {
        return;
    }
    // DockFighter below runs with the state already set to DOCKED. If no bay has supplies, the
    // last branch replaces it with RETREAT.
    SetState(SIM_AIState::DOCKED);
    // The bay that is in the best shape and least busy takes the fighter.
    SIM_CarrierModule* chosen = nullptr;
    float best = -100.0f;
    for (const auto& module : carrier->modules)
    {
        if (module->GetClassName() != "SIM_CarrierModule")
        {
            continue;
        }
        auto* bay = static_cast<SIM_CarrierModule*>(module.get());
        if (bay->GetSuppliesRatio() <= 0.0f)
        {
            continue;
        }
        // Each docked fighter costs a bay 0.1, up to 1. A bay at 0.9 with three fighters is worth
        // 0.6 and loses to an empty one at 0.7.
        const float value = bay->healthRatio -
                            std::min(0.1f * static_cast<float>(bay->dockedFighters.size()), 1.0f);
        if (value > best)
        {
            best = value;
            chosen = bay;
        }
    }
    if (chosen != nullptr)
    {
        chosen->DockFighter(*ship);
        Say(SIM_CommsMessageId::COM_DOCKINGFORREPAIRS, 0.45f);
    }
    else
    {
        SetState(SIM_AIState::RETREAT);
    }
}

void SIM_TacticalModule::UpdateDisarmed()
{
    bool hasWeapons = false;
    bool working = false;
    for (const auto& module : ship->modules)
    {
        if (module->type->category == SIM_ModuleCategory::WEAPONS)
        {
            hasWeapons = true;
            working = working || module->healthRatio > 0.0f;
        }
    }
    // A ship that carries no weapon modules does not count as disarmed, so ChooseState does not
    // pull it out for want of weapons.
    disarmed = hasWeapons && !working;
}

void SIM_TacticalModule::ClampToMap(float& x, float& y) const
{
    const SIM_Battle& battle = ship->GetBattle();
    const float margin = ship->width;
    // Keeps the ship one width from the edges: a width of 60 on a map of 1000 allows 60 to 940.
    // The max keeps the limits in order when the map is narrower than two margins.
    x = std::clamp(x, margin, std::max(margin, battle.mapWidth - margin));
    y = std::clamp(y, margin, std::max(margin, battle.mapHeight - margin));
}

// Has to run before the other ship is deleted, or the stored pointers would dangle. Afterwards
// FightTargetPart chooses a new target, and CarrierStep has a fighter look for another carrier.
void SIM_TacticalModule::ForgetShip(const SIM_Ship& other)
{
    if (target == &other)
    {
        target = nullptr;
    }
    if (carrier == &other)
    {
        carrier = nullptr;
    }
}
