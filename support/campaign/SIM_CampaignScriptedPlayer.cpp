/*
 * Plays the player's side of a campaign turn by fixed rules: it buys ships, joins fleets, attacks
 * the weakest enemy worlds in reach and brings idle fleets nearer the front. The steps work on the
 * same campaign state, one after the other, and pick their fleets with IsReady, which turns down a
 * fleet that is committed or holds a moved ship. Attack weighs ship cost, scaled by condition,
 * against EstimateDefence, and holds back what GarrisonNeed asks for.
 */
#include "campaign/SIM_CampaignScriptedPlayer.h"

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignEnemyFleet.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Fighters are bought four at a time, as one ship record with quantity 4.
constexpr int kSquadron = 4;
constexpr int kFighterClass = 2;

// The designs the player's race fields, dearest first.
std::vector<SIM_ShipDesign*> RaceDesigns(const std::string& race)
{
    std::vector<SIM_ShipDesign*> designs;
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        // A design without a cost is left out, as it would use up neither cash nor shipyard
        // capacity in Build.
        if (design->hull && design->hull->GetRaceName() == race &&
            design->name.rfind("ai_", 0) == 0 && design->cost > 0.0f)
        {
            designs.push_back(design);
        }
    }
    // A stable sort keeps designs of equal cost in their listed order, so the index in nextDesign_
    // means the same design as long as the list is unchanged.
    std::stable_sort(designs.begin(), designs.end(),
                     [](const SIM_ShipDesign* a, const SIM_ShipDesign* b)
                     { return a->cost > b->cost; });
    return designs;
}

// This turn's new ships gather in a fleet of their own, so the fleets built before can move.
SIM_CampaignFleet* FleetAt(SIM_CampaignEncounter* world)
{
    for (SIM_CampaignFleet* fleet : world->fleets)
    {
        // A fleet with a moved ship is not ready this turn anyway, so new ships can join it
        // without holding back a fleet that could still go.
        if (!fleet->committed && fleet->FindMovedShip())
        {
            return fleet;
        }
    }
    SIM_CampaignFleet* fleet = world->Owner()->CreateFleet();
    fleet->AssignRandomName();
    fleet->SetLocation(world);
    return fleet;
}

float ShipStrength(const SIM_CampaignShip& ship)
{
    // Four fighters of 350 each at integrity 0.5 count 700. Integrity below zero counts as zero,
    // so a wreck takes nothing off its fleet's total.
    return ship.DesignCost() * static_cast<float>(ship.quantity) * std::max(0.0f, ship.integrity);
}

// A fleet that may still move this turn.
bool IsReady(const SIM_CampaignFleet& fleet)
{
    return !fleet.committed && !fleet.ships.empty() && !fleet.FindMovedShip() && fleet.location &&
           fleet.location->territory == TERRITORY_PLAYER;
}

bool IsBorder(const SIM_CampaignEncounter& world)
{
    return std::any_of(world.links.begin(), world.links.end(),
                       [](const SIM_CampaignEncounter* link)
                       { return link->territory != TERRITORY_PLAYER; });
}

// Hops from the world to the nearest world the player does not hold.
int HopsToFront(const SIM_CampaignEncounter& world)
{
    // This value stays when no world outside the player's hands gives a hop count of 0 or more.
    // Advance then finds no link that is nearer and leaves the fleet where it is.
    int best = std::numeric_limits<int>::max();
    for (const SIM_CampaignEncounter* other : world.Owner()->Worlds())
    {
        if (other->territory != TERRITORY_PLAYER)
        {
            const int hops = world.GetHopCount(other);
            if (hops >= 0)
            {
                best = std::min(best, hops);
            }
        }
    }
    return best;
}

// The strength of the fleet's ships that can go to the world.
float MovableStrength(const SIM_CampaignFleet& fleet, const SIM_CampaignEncounter& world)
{
    float strength = 0.0f;
    for (const SIM_CampaignShip* ship : fleet.ships)
    {
        if (SIM_CampaignFleet::CanTravelTo(*ship, world))
        {
            strength += ShipStrength(*ship);
        }
    }
    return strength;
}

// The strength of the other fleets at the fleet's world that stay there this turn.
float Staying(const SIM_CampaignFleet& fleet)
{
    float staying = 0.0f;
    for (const SIM_CampaignFleet* other : fleet.location->fleets)
    {
        // Committed fleets are not counted towards the garrison. Ships built this turn are, which
        // can free older fleets to leave.
        if (other != &fleet && !other->committed)
        {
            staying += SIM_CampaignScriptedPlayer::FightingStrength(*other);
        }
    }
    return staying;
}

// The world-map move the star map makes when a fleet is dropped on a world.
void MoveFleet(SIM_CampaignFleet& fleet, SIM_CampaignEncounter* to)
{
    // Ships that cannot go to the target are split off first, while the fleet is still at its old
    // world. That world is then kept in from, because the log and originWorld need it after the
    // location has changed.
    fleet.SplitOffUnmovable(*to);
    SIM_CampaignEncounter* from = fleet.location;
    fleet.SetShipsMoved();
    fleet.SetLocation(to);
    fleet.LogWarp(from, to);
    fleet.originWorld = from;
    // Advance uses the same move between the player's own worlds, where no battle is to be
    // entered.
    if (to->territory != TERRITORY_PLAYER)
    {
        fleet.Owner().battles.AddPlayerAttack(&fleet, to);
    }
}
} // namespace

float SIM_CampaignScriptedPlayer::EstimateDefence(const SIM_CampaignEncounter& world)
{
    // What the world's own campaign holds of it.
    const SIM_CampaignState& state = *world.Owner();
    if (state.progress.enemies)
    {
        // A fleet already stored for this world is taken at its total cost, and the estimate below
        // is not used.
        if (const SIM_CampaignEnemyFleet* stored =
                state.progress.enemies->GetFleetByLocation(world.encounterId))
        {
            return stored->GetTotalCost();
        }
    }
    const char* key = state.difficulty.PickByLevel("ai_max_fleet_multiplier_easy",
                                                   "ai_max_fleet_multiplier_normal",
                                                   "ai_max_fleet_multiplier_hard");
    const float multiplier = key ? GetCampaignOptions().GetFloat(key) : 1.0f;
    // The smaller figure counts. With currentFleet 900, enemyFleetCost 500 and a multiplier of
    // 1.5, the estimate is 750.
    return std::min(world.aiManager->currentFleet,
                    static_cast<float>(world.enemyFleetCost) * multiplier);
}

float SIM_CampaignScriptedPlayer::FightingStrength(const SIM_CampaignFleet& fleet)
{
    float strength = 0.0f;
    for (const SIM_CampaignShip* ship : fleet.ships)
    {
        strength += ShipStrength(*ship);
    }
    return strength;
}

void SIM_CampaignScriptedPlayer::PlayTurn(SIM_CampaignState& state)
{
    // Reset before the campaign check, so the counts describe this call even when there is nothing
    // to play.
    built = 0;
    attacks = 0;
    if (!state.progress.campaign)
    {
        return;
    }
    // The order matters. New ships count as garrison for Attack, merged fleets make fewer and
    // larger offers to it, and Advance comes last so that it moves only fleets the attacks did not
    // use.
    Build(state);
    Merge(state);
    Attack(state);
    Advance(state);
}

void SIM_CampaignScriptedPlayer::Build(SIM_CampaignState& state)
{
    SIM_CampaignProgress& progress = state.progress;
    const std::vector<SIM_ShipDesign*> designs = RaceDesigns(progress.race);
    if (designs.empty())
    {
        return;
    }
    // Cash that is not to be spent: with a reserve of 1000 and maintenance of 700, 1400 stays. The
    // figure is taken once, before anything is bought.
    const int keep = std::max(reserve, 2 * progress.maintenance);
    const int count = static_cast<int>(designs.size());
    for (SIM_CampaignEncounter* world : progress.campaign->Worlds())
    {
        SIM_CampaignFacility* yard = world->FindFacilityByClass(FACILITY_SHIPYARD);
        if (world->territory != TERRITORY_PLAYER || !yard || !yard->type)
        {
            continue;
        }
        // The shipyard's capacity this turn, as the shipyard screen measures it.
        const float loyalty = std::clamp(world->loyalty.value, 0.0f, 1.0f);
        // A limit of 2000 at loyalty 0.6 leaves 1200 to build with.
        const float capacity = yard->type->attributes.Get("construction_limit") * loyalty;
        bool progressMade = true;
        // Each round buys at most one entry and then starts over, because cash, crew, pilots and
        // yard capacity have changed. The loop ends after a round in which no design could be
        // bought.
        while (progressMade)
        {
            progressMade = false;
            for (int k = 0; k < count; ++k)
            {
                // Rounds take turns through the designs. With five designs and nextDesign_ at 3,
                // the order tried is 3, 4, 0, 1, 2; if 0 is bought, the next round starts at 1.
                // The remainder also keeps the index in range if the list is shorter than last
                // time.
                const int index = (nextDesign_ + k) % count;
                SIM_ShipDesign* design = designs[index];
                const int shipClass = static_cast<int>(design->hull->GetClass());
                const int quantity = shipClass == kFighterClass ? kSquadron : 1;
                const float price = design->cost * static_cast<float>(quantity);
                const int cost = static_cast<int>(price);
                // Fighters need pilots but no crew; any other ship needs its crew and one pilot.
                const int crew = shipClass == kFighterClass ? 0 : design->crewRequired * quantity;
                const float spent = yard->attributes.Get("construction_spent");
                // construction_spent is read anew for each design, since every purchase below adds
                // to it. Purchases earlier in the turn therefore narrow what is left of the
                // capacity.
                if (!world->CanBuildShipClass(shipClass) || progress.cash - cost < keep ||
                    progress.crew < crew || progress.pilots < quantity || price > capacity - spent)
                {
                    continue;
                }
                // Made the way the shipyard makes it.
                SIM_CampaignShip* ship = SIM_CampaignShipyard::CreateShip(state, design, quantity,
                                                                          world->GetPlanetName());
                FleetAt(world)->AddShip(ship);
                progress.SpendCash(cost);
                yard->attributes.Add("construction_spent", price);
                progress.crew -= crew;
                progress.pilots -= quantity;
                progress.stats->AddInt("ships_built", quantity);
                ++built;
                nextDesign_ = (index + 1) % count;
                progressMade = true;
                break;
            }
        }
    }
    // Maintenance is worked out once, after all the yards are done.
    if (built > 0)
    {
        progress.CalcMaintenance();
    }
}

void SIM_CampaignScriptedPlayer::Merge(SIM_CampaignState& state)
{
    // Fleets at one world that can all move join the strongest of them.
    for (SIM_CampaignEncounter* world : state.progress.campaign->Worlds())
    {
        // The fleets are gathered first, so that deleting emptied ones does not disturb a walk
        // over world->fleets.
        std::vector<SIM_CampaignFleet*> ready;
        for (SIM_CampaignFleet* fleet : world->fleets)
        {
            if (IsReady(*fleet))
            {
                ready.push_back(fleet);
            }
        }
        if (ready.size() < 2)
        {
            continue;
        }
        SIM_CampaignFleet* keeper = *std::max_element(
            ready.begin(), ready.end(),
            [](auto* a, auto* b) { return FightingStrength(*a) < FightingStrength(*b); });
        for (SIM_CampaignFleet* fleet : ready)
        {
            if (fleet == keeper)
            {
                continue;
            }
            // The loop walks a copy, because RemoveShip takes ships out of the fleet's own list.
            for (SIM_CampaignShip* ship : std::vector<SIM_CampaignShip*>(fleet->ships))
            {
                fleet->RemoveShip(ship);
                keeper->AddShip(ship);
            }
            fleet->DeleteIfEmpty();
        }
    }
}

// Gives the strength that should stay at a world: nothing inland, and on the border a share of the
// strongest neighbour the player does not hold.
float SIM_CampaignScriptedPlayer::GarrisonNeed(const SIM_CampaignEncounter& world) const
{
    if (!IsBorder(world))
    {
        return 0.0f;
    }
    SIM_CampaignOptions& options = GetCampaignOptions();
    float strongest = 0.0f;
    for (const SIM_CampaignEncounter* link : world.links)
    {
        if (link->territory != TERRITORY_PLAYER)
        {
            strongest = std::max(strongest, EstimateDefence(*link));
        }
    }
    // A strongest neighbour of 2000 asks for 700 where homeWorld is 1, and for 500 elsewhere.
    float need = strongest * (world.homeWorld == 1 ? 0.35f : 0.25f);
    const int freshTurns = static_cast<int>(options.GetFloat("freshly_conquered_needs_defense"));
    if (world.turnsSinceConquest < freshTurns)
    {
        // The option only raises the need. With 200 from the neighbours and a minimum of 300, 300
        // must stay.
        need = std::max(need, options.GetFloat("freshy_conquered_minfleet"));
    }
    return need;
}

// Returns true when the fleet may leave, after splitting off a garrison if one was needed. On
// false the fleet is untouched and has to stay.
bool SIM_CampaignScriptedPlayer::LeaveGarrison(SIM_CampaignFleet& fleet, float need)
{
    SIM_CampaignEncounter* world = fleet.location;
    float staying = Staying(fleet);
    if (staying >= need)
    {
        return true;
    }
    // The cheapest ships stay until the garrison is met.
    std::vector<SIM_CampaignShip*> order(fleet.ships);
    // With a need of 500, 100 already staying and ships of 150, 300 and 900, the first two stay
    // and bring the garrison to 550, and the 900 goes.
    std::stable_sort(order.begin(), order.end(),
                     [](const SIM_CampaignShip* a, const SIM_CampaignShip* b)
                     { return ShipStrength(*a) < ShipStrength(*b); });
    std::vector<SIM_CampaignShip*> left;
    for (SIM_CampaignShip* ship : order)
    {
        if (staying >= need)
        {
            break;
        }
        left.push_back(ship);
        staying += ShipStrength(*ship);
    }
    // The whole fleet would have to stay, so this returns before a garrison fleet is created or a
    // ship is moved.
    if (left.size() >= fleet.ships.size())
    {
        return false;
    }
    SIM_CampaignFleet* garrison = fleet.Owner().CreateFleet();
    garrison->AssignRandomName();
    garrison->SetLocation(world);
    for (SIM_CampaignShip* ship : left)
    {
        fleet.RemoveShip(ship);
        garrison->AddShip(ship);
    }
    return true;
}

void SIM_CampaignScriptedPlayer::Attack(SIM_CampaignState& state)
{
    SIM_CampaignProgress& progress = state.progress;
    // The enemy worlds within reach, weakest first.
    struct Target
    {
        SIM_CampaignEncounter* world;
        float defence;
    };
    std::vector<Target> targets;
    for (SIM_CampaignEncounter* world : progress.campaign->Worlds())
    {
        // EstimateDefence reads aiManager when no fleet is stored for the world, so a world
        // without one is no target.
        if (world->territory == TERRITORY_PLAYER || !world->aiManager)
        {
            continue;
        }
        const bool reachable = std::any_of(world->links.begin(), world->links.end(),
                                           [](const SIM_CampaignEncounter* link)
                                           { return link->territory == TERRITORY_PLAYER; });
        if (reachable)
        {
            targets.push_back({world, EstimateDefence(*world)});
        }
    }
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Target& a, const Target& b) { return a.defence < b.defence; });

    // Weak targets choose first. Offers are worked out anew for each target, since the attacks
    // before it have moved fleets away.
    for (const Target& target : targets)
    {
        // Every ready fleet next to the target, with what it could bring after its garrison.
        struct Offer
        {
            SIM_CampaignFleet* fleet;
            float strength;
        };
        std::vector<Offer> offers;
        for (SIM_CampaignEncounter* from : target.world->links)
        {
            if (from->territory != TERRITORY_PLAYER)
            {
                continue;
            }
            for (SIM_CampaignFleet* fleet : from->fleets)
            {
                if (IsReady(*fleet) && !fleet->IsEntirelyUnmovable(*target.world))
                {
                    // Only what the garrison still lacks is taken off. With 1200 able to travel, a
                    // need of 500 and 200 staying in other fleets, the offer is 1200 - 300 = 900.
                    const float brings = MovableStrength(*fleet, *target.world) -
                                         std::max(0.0f, GarrisonNeed(*from) - Staying(*fleet));
                    if (brings > 0.0f)
                    {
                        offers.push_back({fleet, brings});
                    }
                }
            }
        }
        std::stable_sort(offers.begin(), offers.end(),
                         [](const Offer& a, const Offer& b) { return a.strength > b.strength; });
        // With attackMargin 1.5 and a defence of 600, more than 900 is needed. Offers of 700, 400
        // and 300 reach 1100 after two, and the third fleet stays free. As the sum must exceed the
        // need, an undefended world still takes one fleet.
        const float needed = attackMargin * target.defence;
        float gathered = 0.0f;
        std::size_t used = 0;
        while (used < offers.size() && gathered <= needed)
        {
            gathered += offers[used++].strength;
        }
        // Nothing has moved yet, so these fleets remain on offer for the next target.
        if (gathered <= needed)
        {
            continue;
        }
        for (std::size_t i = 0; i < used; ++i)
        {
            SIM_CampaignFleet* fleet = offers[i].fleet;
            // The garrison is measured again at this point, because a fleet just sent from the
            // same world no longer counts as staying there.
            if (!LeaveGarrison(*fleet, GarrisonNeed(*fleet->location)))
            {
                continue;
            }
            MoveFleet(*fleet, target.world);
            // Counts fleets sent, not worlds attacked.
            ++attacks;
        }
    }
}

void SIM_CampaignScriptedPlayer::Advance(SIM_CampaignState& state)
{
    // Fleets on quiet worlds move one hop towards the front.
    std::vector<SIM_CampaignFleet*> movers;
    // Movers are listed before any of them moves, so the moves do not run inside a walk over
    // progress.fleets.
    for (SIM_CampaignFleet* fleet : state.progress.fleets)
    {
        if (IsReady(*fleet) && !IsBorder(*fleet->location))
        {
            movers.push_back(fleet);
        }
    }
    for (SIM_CampaignFleet* fleet : movers)
    {
        SIM_CampaignEncounter* from = fleet->location;
        // Starting from the fleet's own distance means that only a strictly nearer world is
        // chosen. From 3 hops, with links at 3, 2 and 4, it goes to the one at 2, and among equals
        // the first link wins. This keeps fleets from shuttling between worlds equally far from
        // the front.
        int best = HopsToFront(*from);
        SIM_CampaignEncounter* next = nullptr;
        for (SIM_CampaignEncounter* link : from->links)
        {
            const int hops = HopsToFront(*link);
            if (link->territory == TERRITORY_PLAYER && hops < best &&
                !fleet->IsEntirelyUnmovable(*link))
            {
                best = hops;
                next = link;
            }
        }
        if (next)
        {
            MoveFleet(*fleet, next);
        }
    }
}
