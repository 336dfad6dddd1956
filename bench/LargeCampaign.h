/*
 * Sets up a complete campaign in a temporary folder and saves it, so a benchmark can play turns on
 * it or load it again. The constructor loads the game data, hooks in local opponents, creates the
 * state and its driver, and then Build fills the map, the fleets and the first save. Reload reads
 * the current save back into the same state. OrderStrikes restores the untouched copy that Build
 * keeps for strike campaigns and queues the attacks, so it belongs before each turn that fights
 * them.
 */
#pragma once
// A large campaign made in code for the benchmarks: 200 worlds in a 20 x 10 grid, 40 of them
// the player's with a fleet of 10 ships each, 100 AI fleets, battle outcomes scripted. With
// strike fleets, five more fleets of 40 ships stand on the border, and the battles they are
// sent into are fought for real.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "StarterDataSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignLocalOpponents.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignSaveSet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"

namespace benchsupport
{
// Must stay a multiple of kColumns, because the row count is the integer quotient: 200 / 20 = 10.
constexpr int kWorlds = 200;
constexpr int kColumns = 20;
constexpr int kPlayerWorlds = 40;

// Can be neither copied nor moved: the members are unique_ptrs and the destructor is declared. The
// folder therefore has one owner, which deletes it.
struct LargeCampaign
{
    // The worlds the strike fleets stand on; each attacks the world below it in the grid.
    static constexpr int kStrikeWorlds[] = {21, 23, 25, 27, 29};
    // Also how OrderStrikes recognises a strike fleet, so it must differ from the 10 ships of the
    // ordinary fleets standing on the same worlds.
    static constexpr int kStrikeShips = 40;

    explicit LargeCampaign(bool strikeFleets = false) : strikeFleets_(strikeFleets)
    {
        // A writable array, because mkdtemp replaces the six X characters in place.
        char folder[] = "/tmp/bench_campaignXXXXXX";
        root = mkdtemp(folder);
        // Comes before Build, which looks up facility types and ship designs by name.
        data = std::make_unique<testsupport::StarterData>(root);
        online = std::make_unique<ScopedHook<SIM_CampaignOnline>>(CampaignOnlineHook(), opponents);
        state = std::make_unique<SIM_CampaignState>();
        driver = std::make_unique<SIM_CampaignTurnDriver>(*state);
        Build();
    }
    ~LargeCampaign()
    {
        // The hook goes first, while the opponents it was given still exist. The driver goes
        // before the state it was constructed on.
        online.reset();
        // The campaign's ships point at the designs the data holds.
        driver.reset();
        state.reset();
        data.reset();
        std::filesystem::remove_all(root);
    }

    void Build()
    {
        driver->SeedCampaign(5);
        driver->CreateCampaign("bench", "generated");
        auto map = std::make_unique<SIM_Campaign>();
        map->homeWorldId = 1;
        map->mapSizeX = 4000.0f;
        map->mapSizeY = 2000.0f;
        // Still used after AdoptCampaign has taken the unique_ptr, to find the worlds the fleets
        // stand on.
        SIM_Campaign* raw = map.get();
        for (int id = 1; id <= kWorlds; ++id)
        {
            auto world = std::make_unique<SIM_CampaignEncounter>(raw);
            world->encounterId = id;
            world->name = "bench_" + std::to_string(id);
            world->planetName = "World " + std::to_string(1000 + id);
            // Positions are fractions of the map, at the centre of each grid cell. World 21 is
            // column 0, row 1, so x = 0.5 / 20 = 0.025 and y = 1.5 / 10 = 0.15.
            world->mapPositionX = (static_cast<float>((id - 1) % kColumns) + 0.5f) / kColumns;
            world->mapPositionY =
                (static_cast<float>((id - 1) / kColumns) + 0.5f) / (kWorlds / kColumns);
            world->mapIconSize = 48.0f;
            world->mapsizex = 3000.0f;
            world->mapsizey = 2200.0f;
            // Runs from 3000 to 19000 and starts over every 17 worlds: world 16 gets 19000, world
            // 17 gets 3000.
            world->enemyFleetCost = 3000 + (id % 17) * 1000;
            world->aiManager->currentFleet = static_cast<float>(world->enemyFleetCost);
            const int column = (id - 1) % kColumns;
            // Each link is entered once, on the world with the lower id. The last column gets no
            // link to the right, otherwise world 20 would join world 21 at the other end of the
            // next row.
            if (column + 1 < kColumns)
            {
                world->wormholes.push_back(id + 1);
            }
            if (id + kColumns <= kWorlds)
            {
                world->wormholes.push_back(id + kColumns);
            }
            for (const char* facility : {"factory", "academy", "shipyarda"})
            {
                // World 1, the home world, and the 28 multiples of 7 get all three facilities.
                if (id % 7 == 0 || (id == 1))
                {
                    world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
                        world.get(), SIM_CampaignFacilityType::FindByName(facility)));
                }
            }
            world->territory = id <= kPlayerWorlds ? TERRITORY_PLAYER : TERRITORY_ENEMY;
            world->race = "korrath";
            raw->AdoptWorld(std::move(world));
        }
        // Waits until every world is adopted, since the wormholes name ids that did not exist yet
        // when they were entered.
        raw->LinkWorlds();
        state->AdoptCampaign(std::move(map));
        SIM_CampaignProgress& progress = state->progress;
        progress.race = "federation";
        progress.cash = 50000;
        // One fleet for each player world: fleet f stands on world f + 1.
        for (int f = 0; f < 40; ++f)
        {
            SIM_CampaignFleet* fleet = state->CreateFleet();
            fleet->displayName = "Fleet " + std::to_string(f);
            fleet->SetLocation(raw->GetEncounterById(f + 1));
            for (int s = 0; s < 10; ++s)
            {
                SIM_CampaignShip* ship = state->CreateShip();
                ship->SetDesign(SIM_ShipDesign::GetDesign(s % 2 ? "ai_fed_line" : "ai_fed_escort"));
                ship->CreateModuleRecords();
                ship->id = state->NextShipId();
                ship->name = "Ship " + std::to_string(ship->id);
                ship->moved = 0;
                ship->log->AddConstructionEntry("World 1001");
                fleet->AddShip(ship);
            }
        }
        // One fleet on each of the worlds 41 to 140, which include all the strike targets. The
        // challenge ids repeat after 30 fleets, so fleets 0, 30, 60 and 90 share one.
        for (int a = 0; a < 100; ++a)
        {
            auto fleet = std::make_unique<SIM_CampaignEnemyFleet>();
            fleet->challengeId = std::to_string(710001 + a % 30);
            fleet->world = kPlayerWorlds + 1 + a;
            for (int s = 0; s < 8; ++s)
            {
                // Hides the member of the same name inside this loop.
                auto data = std::make_unique<SIM_CampaignEnemyShipData>();
                data->shipId = s + 1;
                data->quantity = 1;
                data->cost = 2000.0f;
                data->shipClass = 1;
                data->moduleDamage.push_back({0.5f, 1, "frigate_engine"});
                fleet->ships.push_back(std::move(data));
            }
            progress.enemies->Adopt(std::move(fleet));
        }
        if (strikeFleets_)
        {
            for (int at : kStrikeWorlds)
            {
                SIM_CampaignFleet* fleet = state->CreateFleet();
                fleet->displayName = "Strike " + std::to_string(at);
                fleet->SetLocation(raw->GetEncounterById(at));
                for (int s = 0; s < kStrikeShips; ++s)
                {
                    SIM_CampaignShip* ship = state->CreateShip();
                    // Every fourth ship is a line ship, which makes 10 line ships and 30 escorts.
                    ship->SetDesign(
                        SIM_ShipDesign::GetDesign(s % 4 ? "ai_fed_escort" : "ai_fed_line"));
                    ship->CreateModuleRecords();
                    ship->id = state->NextShipId();
                    ship->name = "Striker " + std::to_string(ship->id);
                    ship->moved = 0;
                    fleet->AddShip(ship);
                }
            }
            // Only the strikes are fought: the AI holds its attacks.
            state->difficulty.absoluteAttackFreeze = 1000;
        }
        // Saves only once all fleets are in place, as Reload and the start copy see just what is
        // on disk.
        progress.Save();
        if (strikeFleets_)
        {
            // The turn saves over the campaign; each fought turn starts from this copy.
            std::filesystem::copy(progress.GetFolder(), progress.GetFolder() + "_start",
                                  std::filesystem::copy_options::recursive);
            // Leaves before the scripted runner is set, so these battles are not given the outcome
            // below.
            return;
        }
        // Every battle is a victory in which each player ship survives at 0.9 health, whatever the
        // request holds.
        driver->SetBattleRunner(
            [](const SIM_CampaignBattleRequest& request)
            {
                SIM_CampaignBattleOutcome outcome;
                outcome.result = SIM_CampaignBattleOutcome::VICTORY;
                for (SIM_CampaignFleet* fleet : request.fleets)
                {
                    for (SIM_CampaignShip* ship : fleet->ships)
                    {
                        SIM_CampaignBattleOutcome::Ship battleShip;
                        battleShip.id = ship->id;
                        battleShip.health = 0.9f;
                        outcome.playerShips.push_back(battleShip);
                    }
                }
                return outcome;
            });
    }

    // Reads the saved campaign again into the same state, as a load opens its folder.
    bool Reload()
    {
        return state->progress.Load("bench", SIM_CampaignSaveSet::OpenFolder(
                                                 SIM_CampaignProgress::CampaignFolder("bench")));
    }

    // Back to the saved campaign with the strikes ordered, for a turn that fights them.
    void OrderStrikes()
    {
        // Needs a campaign built with strike fleets, as only then does the "_start" folder exist.
        const std::string folder = state->progress.GetFolder();
        // Clearing the folder drops files a turn has added, and the copy would throw on files
        // already there.
        std::filesystem::remove_all(folder);
        std::filesystem::copy(folder + "_start", folder, std::filesystem::copy_options::recursive);
        Reload();
        for (int at : kStrikeWorlds)
        {
            // Looked up after the reload, not kept from before it.
            SIM_CampaignEncounter* from = state->Map()->GetEncounterById(at);
            SIM_CampaignEncounter* target = state->Map()->GetEncounterById(at + kColumns);
            // Walks a copy of the list, so moving a fleet away cannot disturb the loop.
            for (SIM_CampaignFleet* fleet : std::vector<SIM_CampaignFleet*>(from->fleets))
            {
                // World 21 also holds the ordinary "Fleet 20", which stays behind.
                if (fleet->ships.size() == static_cast<std::size_t>(kStrikeShips))
                {
                    fleet->SetShipsMoved();
                    fleet->SetLocation(target);
                    fleet->originWorld = from;
                    state->battles.AddPlayerAttack(fleet, target);
                }
            }
        }
    }

    bool strikeFleets_ = false;
    std::string root;
    std::unique_ptr<testsupport::StarterData> data;
    // Declared before the hook that refers to it, so it is constructed earlier and destroyed
    // later.
    SIM_CampaignLocalOpponents opponents;
    std::unique_ptr<ScopedHook<SIM_CampaignOnline>> online;
    // The benchmark's own campaign and the turns it plays.
    std::unique_ptr<SIM_CampaignState> state;
    std::unique_ptr<SIM_CampaignTurnDriver> driver;
};

} // namespace benchsupport
