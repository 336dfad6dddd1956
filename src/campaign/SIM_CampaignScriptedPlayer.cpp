/*
 * Plays a whole campaign turn for the player without any input. Building comes first and spends
 * the shared cash, crew and pilots on the dearest designs that fit. Then idle fleets at the same
 * world are merged, and at most one fleet is sent to attack a neighbouring world. Both halves use
 * FindMovedShip to tell fleets that are done for this turn from those still free to go.
 */
#include "campaign/SIM_CampaignScriptedPlayer.h"

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
constexpr int kSquadron = 4;

// The designs the player's race fields, dearest first.
std::vector<SIM_ShipDesign*> RaceDesigns(const std::string& race)
{
    std::vector<SIM_ShipDesign*> designs;
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        // The hull check comes first because the race is read through it, and it lets Build use
        // design->hull unchecked. rfind from position 0 matches "ai_" only at the start of the
        // name.
        if (design->hull && design->hull->GetRaceName() == race &&
            design->name.rfind("ai_", 0) == 0 && design->cost > 0.0f)
        {
            designs.push_back(design);
        }
    }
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
        // Move holds such a fleet back this turn anyway, so adding ships to it delays nothing.
        if (!fleet->committed && fleet->FindMovedShip())
        {
            return fleet;
        }
    }
    SIM_CampaignFleet* fleet = GetCampaignProgress().CreateFleet();
    fleet->AssignRandomName();
    fleet->SetLocation(world);
    return fleet;
}
} // namespace

void SIM_CampaignScriptedPlayer::PlayTurn()
{
    built = 0;
    attacks = 0;
    Build();
    Move();
}

void SIM_CampaignScriptedPlayer::Build()
{
    SIM_CampaignProgress& progress = GetCampaignProgress();
    if (!progress.campaign)
    {
        return;
    }
    const std::vector<SIM_ShipDesign*> designs = RaceDesigns(progress.race);
    // All worlds draw on one purse, so those earlier in the list buy first and later ones get what
    // is left.
    for (SIM_CampaignEncounter* world : progress.campaign->Worlds())
    {
        if (world->territory != TERRITORY_PLAYER)
        {
            continue;
        }
        bool progressMade = true;
        // Each purchase restarts the search at the dearest design; a full pass that buys nothing
        // ends it. With cash 1000, reserve 200 and designs at 500 and 300, it buys the first, then
        // the second, and stops at 200.
        while (progressMade)
        {
            progressMade = false;
            for (SIM_ShipDesign* design : designs)
            {
                const int shipClass = static_cast<int>(design->hull->GetClass());
                const int quantity = shipClass == 2 ? kSquadron : 1;
                // The price is cut to a whole number before multiplying: a class 2 design at
                // 120.75 costs 4 * 120 = 480, and takes four pilots.
                const int cost = static_cast<int>(design->cost) * quantity;
                const int crew = design->crewRequired * quantity;
                const int pilots = shipClass == 2 ? quantity : 0;
                if (!world->CanBuildShipClass(shipClass) || progress.cash - cost < reserve ||
                    progress.crew < crew || progress.pilots < pilots)
                {
                    continue;
                }
                progress.SpendCash(cost);
                progress.crew -= crew;
                progress.pilots -= pilots;
                // Its own purse rules (crew per fighter, one ship counted per build) stay as
                // they were; the ship itself is made the way the shipyard makes it.
                SIM_CampaignShip* ship =
                    SIM_CampaignShipyard::CreateShip(design, quantity, world->GetPlanetName());
                FleetAt(world)->AddShip(ship);
                progress.stats->AddInt("ships_built", 1);
                ++built;
                progressMade = true;
                break;
            }
        }
    }
}

void SIM_CampaignScriptedPlayer::Move()
{
    SIM_CampaignState& state = GetCampaignState();
    SIM_CampaignProgress& progress = state.progress;
    // Fleets at one world that can all move join the strongest of them.
    for (SIM_CampaignEncounter* world : progress.campaign->Worlds())
    {
        // A separate list, so deleting emptied fleets below does not disturb the loop over them.
        std::vector<SIM_CampaignFleet*> ready;
        for (SIM_CampaignFleet* fleet : world->fleets)
        {
            if (!fleet->committed && !fleet->FindMovedShip())
            {
                ready.push_back(fleet);
            }
        }
        // Also keeps max_element from being dereferenced on an empty list.
        if (ready.size() < 2)
        {
            continue;
        }
        SIM_CampaignFleet* keeper = *std::max_element(
            ready.begin(), ready.end(),
            [](auto* a, auto* b) { return a->inServiceValue < b->inServiceValue; });
        for (SIM_CampaignFleet* fleet : ready)
        {
            if (fleet == keeper)
            {
                continue;
            }
            // Walks a copy, since RemoveShip is called on the fleet inside the loop.
            for (SIM_CampaignShip* ship : std::vector<SIM_CampaignShip*>(fleet->ships))
            {
                fleet->RemoveShip(ship);
                keeper->AddShip(ship);
            }
            fleet->DeleteIfEmpty();
        }
    }
    SIM_CampaignFleet* best = nullptr;
    SIM_CampaignEncounter* target = nullptr;
    for (const auto& owned : progress.fleets)
    {
        SIM_CampaignFleet* fleet = owned.get();
        if (fleet->committed || fleet->FindMovedShip() || !fleet->location ||
            fleet->location->territory != TERRITORY_PLAYER || fleet->ships.empty())
        {
            continue;
        }
        SIM_CampaignEncounter* weakest = nullptr;
        for (SIM_CampaignEncounter* link : fleet->location->links)
        {
            // On a tie the first link stays the weakest.
            if (link->territory != TERRITORY_PLAYER && !fleet->IsEntirelyUnmovable(*link) &&
                !state.battles.HasPendingBattleAt(link) &&
                (!weakest || link->aiManager->currentFleet < weakest->aiManager->currentFleet))
            {
                weakest = link;
            }
        }
        // Against a strength of 1000 a fleet needs more than 800, so it may attack somewhat
        // outmatched. If the weakest neighbour is too strong, the others are too.
        if (weakest && fleet->inServiceValue > 0.8f * weakest->aiManager->currentFleet &&
            (!best || fleet->inServiceValue > best->inServiceValue))
        {
            best = fleet;
            target = weakest;
        }
    }
    // best and target are set together, so target is valid from here on.
    if (!best)
    {
        return;
    }
    // Splitting comes before the move, so the steps below act only on what remains in this fleet.
    best->SplitOffUnmovable(*target);
    // Read before SetLocation, because the origin and the warp log need the world being left.
    SIM_CampaignEncounter* from = best->location;
    best->originWorld = from;
    best->LogWarp(from, target);
    best->SetShipsMoved();
    best->SetLocation(target);
    state.battles.AddPlayerAttack(best, target);
    ++attacks;
}
