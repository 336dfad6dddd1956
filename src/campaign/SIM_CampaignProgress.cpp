/*
 * Keeps the running numbers of a campaign (cash, crew, pilots, upkeep, turn) and takes them
 * through a turn, a save and a load. The ships and fleets belong to the owning state; this class
 * lists the fleets as plain pointers and goes through owner_ to add or delete them. NextTurn lets
 * the worlds yield, queues the AI's attacks and then advances the turn, while PayMaintenance turns
 * unpaid upkeep into damage through ApplyCorrosion. Save writes progress.txt with the difficulty
 * last, and Load takes a file without that ending as cut off. Load does not set campaign, so a map
 * has to be attached before it.
 */
#include "campaign/SIM_CampaignProgress.h"

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignDamageRule.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignSaveSet.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GBufferedFile.h"
#include "engine/GDataSources.h"
#include "engine/GDebugLog.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "engine/GPlayerFile.h"
#include "engine/GTokenizer.h"
#include "engine/GameVersion.h"
#include "engine/TextFunctions.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

// The enemies database is given the parameter rather than owner_, so it does not matter whether
// that member is initialised before it.
SIM_CampaignProgress::SIM_CampaignProgress(SIM_CampaignState& owner)
    : stats(std::make_unique<SIM_CampaignStats>()),
      enemies(std::make_unique<SIM_CampaignEnemiesDB>(owner)), owner_(owner)
{
}

SIM_CampaignProgress::~SIM_CampaignProgress() = default;

// The name becomes a folder name, so path separators, colons and control characters are refused.
// The limit of 32 counts bytes, not letters: twenty two-byte UTF-8 letters make 40 and are
// refused.
bool SIM_CampaignProgress::IsSafeCampaignName(const std::string& text)
{
    // A leading "." would make a hidden folder the loader never lists ("." and ".." too).
    if (text.empty() || text.size() > 32 || text.front() == '.')
    {
        return false;
    }
    // As unsigned char the bytes of UTF-8 letters are 128 and above and pass; as a signed char
    // they would be negative and fail the test against 0x20.
    for (unsigned char c : text)
    {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':')
        {
            return false;
        }
    }
    return true;
}

std::string SIM_CampaignProgress::CampaignsFolder()
{
    return DataSources()->Folder(GDataFolder::CAMPAIGN_PROGRESS);
}

std::string SIM_CampaignProgress::CampaignFolder(const std::string& campaignName)
{
    if (!IsSafeCampaignName(campaignName))
        return {};
    return FileIn(GDataFolder::CAMPAIGN_PROGRESS, campaignName);
}

// Returns "" for an unusable name, as CampaignFolder does. Save also asks it whether a folder
// could be written at all.
std::string SIM_CampaignProgress::CampaignFolderToWrite(const std::string& campaignName)
{
    if (!IsSafeCampaignName(campaignName))
        return {};
    return FileToWrite(GDataFolder::CAMPAIGN_PROGRESS, campaignName,
                       "campaignprogress/" + campaignName);
}

// Has to run before Load, not after: it clears the cash, the stats, the enemies and the opponent
// log that Load fills in. Load in turn needs the map set here to place fleets and match world
// sections.
void SIM_CampaignProgress::AttachCampaign(SIM_Campaign* map)
{
    VLT_ASSERT(map);
    campaign = map;
    cash = 0;
    crew = 0;
    maintenance = 0;
    turn = 0;
    turnLedger = SIM_CampaignTurnLedger();
    outcome.clear();
    worldsWon.clear();
    stats = std::make_unique<SIM_CampaignStats>();
    enemies = std::make_unique<SIM_CampaignEnemiesDB>(owner_);
    owner_.opponentLog.Clear();
}

// Leaves stats and enemies null until AttachCampaign or Load makes new ones. Save and NextTurn
// test for that, but ScrapShip needs stats to exist.
void SIM_CampaignProgress::Reset()
{
    owner_.ReleaseForces();
    campaign = nullptr;
    worldsWon.clear();
    stats.reset();
    enemies.reset();
}

void SIM_CampaignProgress::NewProgress(const std::string& campaignName)
{
    Reset();
    SIM_CampaignState& state = owner_;
    // Nothing of a campaign played before in this run carries over but the chosen level.
    const int level = state.difficulty.level;
    state.difficulty = SIM_CampaignDifficulty();
    state.difficulty.level = level;
    state.opponentLog.Clear();
    state.fleetNames.Clear();
    name = campaignName;
    folder = CampaignFolder(campaignName);
    owner_.debugLog.SetFolder(folder);
    if (!folder.empty())
    {
        // Without its progress.txt the folder no longer loads, so an earlier campaign of the same
        // name cannot come back before the first save. The error code keeps a missing file from
        // throwing.
        std::error_code error;
        std::filesystem::remove(folder + "/progress.txt", error);
    }
    SIM_CampaignOptions& options = GetCampaignOptions();
    const char* suffix = state.difficulty.PickByLevel("easy", "normal", "hard");
    // With "hard" picked the keys read are newgame_credits_hard, newgame_crew_hard and
    // newgame_pilots_hard; a key missing from the options gives 0.
    if (suffix)
    {
        cash = options.GetInt(std::string("newgame_credits_") + suffix);
        crew = options.GetInt(std::string("newgame_crew_") + suffix);
        pilots = options.GetInt(std::string("newgame_pilots_") + suffix);
    }
    maintenance = 0;
    turn = 0;
    outcome.clear();
    race = DataSources()->ChosenRaceName();
}

// Gaps are not filled: ids 3 and 7 give 8, and no fleets give 1. Once the fleet with the highest
// id is gone, its id is handed out again.
int SIM_CampaignProgress::GetNextFleetId() const
{
    int highest = 0;
    for (const auto& fleet : fleets)
    {
        highest = std::max(highest, fleet->fleetId);
    }
    return highest + 1;
}

// Ownership passes to the state; the pointer that comes back does not own the fleet and must not
// be deleted by the caller.
SIM_CampaignFleet* SIM_CampaignProgress::AddFleet(std::unique_ptr<SIM_CampaignFleet> fleet)
{
    return owner_.AdoptFleet(std::move(fleet));
}

SIM_CampaignFleet* SIM_CampaignProgress::FindFleetById(int fleetId) const
{
    for (SIM_CampaignFleet* fleet : fleets)
    {
        if (fleet->fleetId == fleetId)
        {
            return fleet;
        }
    }
    return nullptr;
}

// The amount has to be above zero, so a caller whose sum may be zero tests it first, as ScrapShip
// does with its refund.
void SIM_CampaignProgress::EarnCash(int amount)
{
    VLT_ASSERT(amount > 0);
    cash += amount;
    owner_.debugLog.Log(FormatText("Earned %d CR cash is now %d", amount, cash));
    CampaignScreensHook()->SetCashCounter(cash, true);
}

// Does not check what can be afforded: the caller has to keep the amount within the cash, as
// PayMaintenance does by taking off the shortfall. An amount of 0 is allowed here, unlike in
// EarnCash.
void SIM_CampaignProgress::SpendCash(int amount)
{
    cash -= amount;
    VLT_ASSERT(cash >= 0);
    owner_.debugLog.Log(FormatText("Spent %d CR cash is now %d", amount, cash));
    CampaignScreensHook()->SetCashCounter(cash, true);
}

void SIM_CampaignProgress::AddCrew(int amount)
{
    VLT_ASSERT(amount > 0);
    crew += amount;
    CampaignScreensHook()->SetCrewCounter(crew);
}

void SIM_CampaignProgress::AddPilots(int amount)
{
    VLT_ASSERT(amount > 0);
    pilots += amount;
    CampaignScreensHook()->SetPilotsCounter(pilots);
}

// Works the upkeep out afresh from the ships there are, so it has to run again after ships come or
// go. A level with no key gives a factor of 0 and therefore no upkeep.
void SIM_CampaignProgress::CalcMaintenance()
{
    maintenance = 0;
    SIM_CampaignOptions& options = GetCampaignOptions();
    const char* key = owner_.difficulty.PickByLevel("maintenance_percentage_easy",
                                                    "maintenance_percentage_medium",
                                                    "maintenance_percentage_hard");
    const float factor = key ? options.GetFloat(key) : 0.0f;
    for (const SIM_CampaignShip* ship : owner_.ShipList())
    {
        const float cost = ship->DesignCost();
        float result = cost * factor * static_cast<float>(ship->quantity);
        owner_.debugLog.Log(FormatText("Main calc: %2f (cost %2f fact %2f quan %d", result, cost,
                                       factor, ship->quantity));
        VLT_ASSERT(ship->fleet);
        // A result outside 0 to 1,000,000 counts as 0, so one ship with a bad cost cannot spoil
        // the whole sum.
        if (result < 0.0f || result > 1000000.0f)
        {
            result = 0.0f;
            owner_.debugLog.Log("**ERROR** maintenance cost wrong");
        }
        // The fraction is cut off after each ship, not at the end: two ships of 10.6 make 10 and
        // then 20, not 21.
        maintenance =
            static_cast<int>(static_cast<double>(maintenance) + static_cast<double>(result));
    }
    VLT_ASSERT(maintenance >= 0);
    owner_.debugLog.Log(FormatText("Maintenance cost is now %d", maintenance));
    CampaignScreensHook()->RefreshCounters();
}

// Pays what the cash allows and takes the rest out of the ships. With 300 cash and 500 due, the
// shortfall is 200, 300 is paid and corrosion of 200 follows. The ledger gets both the due and the
// paid sum before any ship suffers.
void SIM_CampaignProgress::PayMaintenance()
{
    const int shortfall = cash < maintenance ? maintenance - cash : 0;
    turnLedger.upkeepDue = maintenance;
    turnLedger.upkeepPaid = maintenance - shortfall;
    SpendCash(maintenance - shortfall);
    owner_.debugLog.Log(
        FormatText("Spent maintenance of %d Cash now %d", maintenance - shortfall, cash));
    if (shortfall > 0)
    {
        ApplyCorrosion(shortfall);
    }
}

// Returns the refund, or -1 when the ship, its fleet or the fleet's location is missing; in that
// case nothing has been changed. After a successful call the ship pointer is dead, and the fleet
// pointer may be too.
int SIM_CampaignProgress::ScrapShip(SIM_CampaignShip* ship)
{
    VLT_ASSERT(ship);
    if (!ship)
    {
        return -1;
    }
    SIM_CampaignFleet* fleet = ship->fleet;
    VLT_ASSERT(fleet);
    VLT_ASSERT(fleet && fleet->location);
    if (!fleet || !fleet->location)
    {
        return -1;
    }
    // The world, the refund, the returning people and the pending battle are all taken now,
    // because the fleet may be deleted further down and the ship certainly is.
    SIM_CampaignEncounter* world = fleet->location;
    const int refund = ship->ScrapRefund();
    const int crewBack = ship->ScrapCrew();
    // One pilot comes back for each unit of the stack, so a squadron of 6 returns 6.
    const int pilotsBack = ship->quantity;
    owner_.debugLog.Log(FormatText("Ship %d scrapped for %d CR", ship->id, refund));
    SIM_CampaignPendingBattle* attack = fleet->pendingBattle;
    fleet->RemoveShip(ship);
    if (fleet->ships.empty())
    {
        // The window is closed while the fleet still exists, since DeleteIfEmpty may delete it
        // next.
        CampaignScreensHook()->CloseFleetWindow(*fleet);
    }
    // The order of the tests matters: the fleet is deleted first, and only then is the attack's
    // list looked at to see whether it has become empty. AI attacks stay, as they do not depend on
    // the player's fleets taking part.
    if (fleet->DeleteIfEmpty() && attack && attack->kind == BATTLE_PLAYER_ATTACK &&
        attack->fleets.empty())
    {
        // The attack lost its last fleet: there is nobody left to fight it.
        owner_.battles.RemovePendingBattle(*attack);
        CampaignScreensHook()->RefreshBattleIcons(owner_);
    }
    CampaignScreensHook()->RefreshWorld(*world);
    CampaignScreensHook()->InvalidateFleetIcons();
    CampaignScreensHook()->RefreshFleetDetails();
    // Counts units, not stacks: scrapping a squadron of 6 adds 6.
    stats->AddInt("ships_scrapped", pilotsBack);
    // EarnCash, AddCrew and AddPilots assert an amount above zero, hence the three tests.
    if (refund > 0)
    {
        EarnCash(refund);
    }
    if (crewBack > 0)
    {
        AddCrew(crewBack);
    }
    if (pilotsBack > 0)
    {
        AddPilots(pilotsBack);
    }
    // The log file stays until the save that no longer lists the ship, so a save folder
    // never names a ship whose log is gone.
    owner_.RemoveWithNextSave(ship->LogFileName());
    owner_.DeleteShip(ship);
    // Runs once the ship is deleted, or its upkeep would still be counted.
    CalcMaintenance();
    return refund;
}

// For ships lost rather than sold: there is no refund, no crew or pilots come back and no stat is
// counted. It does not recompute the upkeep either, so maintenance stands until CalcMaintenance
// runs. The ship is deleted here and must not be used afterwards.
void SIM_CampaignProgress::RemoveShip(SIM_CampaignShip* ship)
{
    SIM_CampaignFleet* fleet = ship->fleet;
    VLT_ASSERT(fleet && fleet->location);
    if (fleet)
    {
        if (fleet->location)
        {
            CampaignScreensHook()->RefreshWorld(*fleet->location);
        }
        fleet->RemoveShip(ship);
        fleet->DeleteIfEmpty();
    }
    owner_.DeleteShip(ship);
}

namespace
{
// Whether corrosion can still take anything: a fighter squadron, or a module record with
// health and a price.
bool AnythingToCorrode(const SIM_CampaignState& state)
{
    // Has to agree with what ApplyCorrosion can take. If this found something that the loop there
    // cannot take, the loop would go on without end; if it missed something, the loop would stop
    // too early.
    for (const SIM_CampaignShip* ship : state.ShipList())
    {
        if (ship->HullClass() == SIM_CampaignShip::kFighterHullClass)
        {
            return true;
        }
        for (const auto& record : ship->records)
        {
            const SIM_ShipModuleType* type =
                SIM_ShipModuleType::GetModuleType(record->moduleName, false);
            if (type && type->cost > 0.0f && record->health > 0.0f)
            {
                return true;
            }
        }
    }
    return false;
}
} // namespace

// Takes the amount out of randomly drawn ships until it is used up. Fighter squadrons lose whole
// craft, other ships lose module health. With nothing left to take, the rest of the debt is
// dropped.
void SIM_CampaignProgress::ApplyCorrosion(int amount)
{
    owner_.debugLog.Log(FormatText("Applying Corrosion: %d", amount));
    int remaining = amount;
    while (remaining > 0)
    {
        SIM_CampaignShip* ship = owner_.RandomShip();
        // No ship is left to draw from, so the remaining debt lapses.
        if (!ship)
        {
            break;
        }
        VLT_ASSERT(ship->design && ship->design->hull);
        if (ship->HullClass() == SIM_CampaignShip::kFighterHullClass)
        {
            // A craft is lost whole even when it costs more than is owed: with 80 left, a fighter
            // of 120 takes the debt to -40, which ends the loop. The surplus is not given back.
            remaining = static_cast<int>(static_cast<float>(remaining) - ship->DesignCost());
            if (--ship->quantity <= 0)
            {
                // The squadron's last craft is gone. RemoveShip deletes the ship, so the loop goes
                // on without touching it again.
                RemoveShip(ship);
            }
            continue;
        }
        SIM_CampaignModuleDamage* record = ship->GetRandomModuleRecord();
        const SIM_ShipModuleType* type =
            record ? SIM_ShipModuleType::GetModuleType(record->moduleName, false) : nullptr;
        // What the module can still give is its price times its health: a price of 400 at health
        // 0.5 is worth 200.
        const float worth = type ? record->health * type->cost : 0.0f;
        // Covers a ship with no record, an unknown module type and a worth of zero. Written as a
        // negation, it catches a NaN as well.
        if (!(worth > 0.0f))
        {
            // Nothing to take here; once nothing anywhere can be taken, the debt stays unpaid.
            if (!AnythingToCorrode(owner_))
            {
                owner_.debugLog.Log("Corrosion stopped: nothing left to corrode");
                break;
            }
            // This draw hit nothing, but something elsewhere can still corrode, so another ship is
            // drawn.
            continue;
        }
        const float applied = std::min(worth, static_cast<float>(remaining));
        // Turns the sum back into a share of health. With 100 still owed and a module of price
        // 400, lost is 0.25, and a health of 0.5 falls to 0.25.
        const float lost = applied / type->cost;
        record->health = std::clamp(record->health - lost, 0.0f, 1.0f);
        GetCampaignDamageRule().GenerateDamage(*record, lost * CampaignModuleMaximum(*type),
                                               owner_.random);
        // The test of integrity below needs the value worked out from the new health.
        ship->RecalcIntegrity();
        // Cutting to int rounds the debt down: 100 less 0.4 leaves 99, so a module worth next to
        // nothing still moves the loop on.
        remaining = static_cast<int>(static_cast<float>(remaining) - applied);
        if (ship->integrity <= 0.0f)
        {
            RemoveShip(ship);
        }
    }
}

namespace
{
// Visits the facilities of that class on the worlds the player holds, in map order.
template <typename Visit>
void ForEachHeldFacility(const SIM_Campaign* campaign, SIM_CampaignFacilityClass facilityClass,
                         Visit visit)
{
    // With no map attached nothing is visited, so the sums built on this helper come out as 0.
    if (!campaign)
    {
        return;
    }
    for (const SIM_CampaignEncounter* world : campaign->Worlds())
    {
        if (world->territory != TERRITORY_PLAYER)
        {
            continue;
        }
        for (const auto& facility : world->facilities)
        {
            // A facility may have no type, so that is tested before its class is read.
            if (facility->type && facility->type->facilityClass == facilityClass)
            {
                visit(*world, *facility);
            }
        }
    }
}

// What the player's facilities of that class book at the next turn: each world's loyalty then
// is worked out once, for all of its facilities.
int BookedNextTurn(const SIM_Campaign* campaign, SIM_CampaignFacilityClass facilityClass,
                   int (SIM_CampaignFacility::*booked)(float) const)
{
    int total = 0;
    // Remembers the world of the last visit. The facilities of one world are visited one after
    // another, so a change of world is the sign to work out the loyalty again.
    const SIM_CampaignEncounter* worked = nullptr;
    float loyalty = 0.0f;
    ForEachHeldFacility(
        campaign, facilityClass,
        [&](const SIM_CampaignEncounter& world, const SIM_CampaignFacility& facility)
        {
            if (&world != worked)
            {
                worked = &world;
                loyalty = world.LoyaltyAtNextTurn();
            }
            // booked is a pointer to a member function, which lets cash and crew share this loop;
            // the loyalty given is the one expected at the next turn, not today's.
            total += (facility.*booked)(loyalty);
        });
    return total;
}

// The attribute over the player's facilities of that class, each value taken as Value (an int
// cuts it toward zero before it is added).
template <typename Value>
Value SumHeldAttribute(const SIM_Campaign* campaign, SIM_CampaignFacilityClass facilityClass,
                       const char* attribute)
{
    // The type decides the rounding: two facilities at 10.7 add up to 21.4 as float, but to 20 as
    // int.
    Value total = 0;
    ForEachHeldFacility(campaign, facilityClass,
                        [&](const SIM_CampaignEncounter&, const SIM_CampaignFacility& facility)
                        { total += static_cast<Value>(facility.attributes.Get(attribute)); });
    return total;
}
} // namespace

// Adds the values the factories hold now and keeps the fractions. CashNextTurn instead asks what
// they will book at the next turn's loyalty, so the two can differ.
float SIM_CampaignProgress::GetPlayerCashPerTurn() const
{
    return SumHeldAttribute<float>(campaign, FACILITY_FACTORY, "current_cash");
}

// Summed as int, so the fraction is cut at each academy and not just once at the end.
int SIM_CampaignProgress::GetPlayerCrewPerTurn() const
{
    return SumHeldAttribute<int>(campaign, FACILITY_ACADEMY, "current_crew");
}

int SIM_CampaignProgress::GetPlayerPilotsPerTurn() const
{
    return SumHeldAttribute<int>(campaign, FACILITY_ACADEMY, "current_pilots");
}

// A forecast for the coming turn; it is const and books nothing.
int SIM_CampaignProgress::CashNextTurn() const
{
    return BookedNextTurn(campaign, FACILITY_FACTORY, &SIM_CampaignFacility::CashBookedAt);
}

int SIM_CampaignProgress::CrewNextTurn() const
{
    return BookedNextTurn(campaign, FACILITY_ACADEMY, &SIM_CampaignFacility::CrewBookedAt);
}

int SIM_CampaignProgress::CountPlayerWorlds() const
{
    if (!campaign)
    {
        return 0;
    }
    return static_cast<int>(std::count_if(campaign->Worlds().begin(), campaign->Worlds().end(),
                                          [](const SIM_CampaignEncounter* world)
                                          { return world->territory == TERRITORY_PLAYER; }));
}

// The share runs from 0 to 1: 3 of 12 worlds give 0.25. A missing or empty map gives 0, which also
// avoids a division by zero.
float SIM_CampaignProgress::GetConqueredShare() const
{
    if (!campaign || campaign->Worlds().empty())
    {
        return 0.0f;
    }
    return static_cast<float>(CountPlayerWorlds()) / static_cast<float>(campaign->Worlds().size());
}

// The player is beaten with no world left, even if ships remain, or with worlds but neither a ship
// nor a shipyard to build one. The first test also returns for a missing map, so the loop below
// can use campaign without asking.
bool SIM_CampaignProgress::IsPlayerBeaten() const
{
    if (GetConqueredShare() <= 0.0f)
    {
        return true;
    }
    if (!owner_.ShipList().empty())
    {
        return false;
    }
    for (const SIM_CampaignEncounter* world : campaign->Worlds())
    {
        if (world->territory == TERRITORY_PLAYER && world->FindFacilityByClass(FACILITY_SHIPYARD))
        {
            return false;
        }
    }
    return true;
}

// The level goes out as a word, and a level outside 0 to 2 goes out as an empty one. The turn and
// race sent are those of the moment, so this has to be called before they are reset.
void SIM_CampaignProgress::ReportOutcome(bool victory)
{
    const int level = owner_.difficulty.level;
    const char* difficultyText = level == 0   ? "easy"
                                 : level == 1 ? "medium"
                                 : level == 2 ? "hard"
                                              : "";
    CampaignOnlineHook()->AddCampaignEnding(victory ? "victory" : "defeat", difficultyText, turn,
                                            race, std::string(kGameVersionText));
}

bool SIM_CampaignProgress::Save()
{
    if (!IsSafeCampaignName(name))
    {
        VLT_WARNING("Failed to save campaign progress : unusable campaign name [" + name + "]");
        return false;
    }
    // A campaign begun with no player's folders has no save folder and is saved nowhere else;
    // the sources' line says what is missing.
    if (folder.empty())
    {
        // A folder could be had for this name now, so the lack lies in how the campaign began, and
        // the warning says so.
        if (!CampaignFolderToWrite(name).empty())
        {
            VLT_WARNING("Failed to save campaign progress : begun with no save folder [" + name +
                        "]");
        }
        return false;
    }
    SIM_CampaignState& state = owner_;
    // Gathers the files of the save; they are handed over together by the Commit at the end, whose
    // result decides for the whole save.
    SIM_CampaignSaveSet set(folder);
    std::string text = "[config]\n";
    text += "map = " + map + "\n";
    text += "race = " + race + "\n";
    text += FormatText("turn = %d\n", turn);
    text += FormatText("cash = %d\n", cash);
    text += FormatText("crew = %d\n", crew);
    text += FormatText("pilots = %d\n", pilots);
    text += FormatText("maintenance = %d\n", maintenance);
    if (IsOver())
    {
        // An ended campaign stays ended: the loader lists it so and loading it shows its end.
        text += "outcome = " + outcome + "\n";
    }
    // Where the campaign's random streams stand, so a load goes on as this campaign would.
    text += FormatText("seed = %u\n", state.random.GetSeed());
    text += "seed_position = " + state.random.PositionText() + "\n";
    text += "\n[fleets]\n";
    set.ReplaceAll("fleets/*.txt");
    for (std::size_t i = 0; i < fleets.size(); ++i)
    {
        const SIM_CampaignFleet& fleet = *fleets[i];
        // A line "0 = 3,12" says that the first fleet has id 3 and stands at world 12; -1 stands
        // for no world. The lines follow the order of the list, which PlaceFleets restores from
        // them.
        text += FormatText("%d = %d,%d\n", static_cast<int>(i), fleet.fleetId,
                           fleet.location ? fleet.location->encounterId : -1);
        set.Put(fleet.FileName(), fleet.SaveText());
        for (const SIM_CampaignShip* ship : fleet.ships)
        {
            set.Put(ship->LogFileName(), ship->log->SaveText());
        }
    }
    text += "\n";
    if (campaign)
    {
        const auto& worlds = campaign->Worlds();
        for (std::size_t i = 0; i < worlds.size(); ++i)
        {
            // The worlds' sections follow in map order. LoadWorldSections finds each world again
            // by the id in its section, not by this index.
            text += worlds[i]->SaveState(static_cast<int>(i));
        }
    }
    if (stats)
    {
        text += "\n[stats]\n";
        const auto& all = stats->All();
        for (std::size_t i = 0; i < all.size(); ++i)
        {
            // Name, whole number and decimal number are read back by position in LoadStats.
            text += FormatText("%d = %s,%d,%.2f\n", static_cast<int>(i), all[i]->name.c_str(),
                               all[i]->intTotal, all[i]->floatTotal);
        }
    }
    // Must stay the last text added, because Load looks for the final key of this section to tell
    // whether the file is complete.
    text += state.difficulty.SaveText();
    set.Put("progress.txt", text);
    if (enemies)
    {
        set.ReplaceAll("enemyfleets/*.ini");
        for (auto& [path, bytes] : enemies->SaveFiles())
        {
            set.Put(path, std::move(bytes));
        }
    }
    if (!state.opponentLog.entries.empty())
    {
        set.Put("opponents.ini", state.opponentLog.SaveText());
    }
    // Files of things deleted since the last save go with this one. They are taken off the state's
    // list here, so a failed commit has to put them back or they would be forgotten.
    std::vector<std::string> removals = state.TakeRemovals();
    for (const std::string& path : removals)
    {
        set.Remove(path);
    }
    if (!set.Commit())
    {
        for (const std::string& path : removals)
        {
            state.RemoveWithNextSave(path);
        }
        owner_.debugLog.Log("Failed to save campaign progress : " + folder);
        return false;
    }
    return true;
}

// Gives every world a race of its own first, then lets neighbours share, so that races form small
// groups. The campaign must be attached. The local race hides the member of the same name, which
// is the player's race.
void SIM_CampaignProgress::AssignRandomRaces()
{
    const auto& worlds = campaign->Worlds();
    for (SIM_CampaignEncounter* world : worlds)
    {
        const SIM_Race* race = SIM_Race::GetRandomRace(owner_.random.Generator());
        VLT_ASSERT(race);
        world->SetRace(race ? race->GetName() : std::string());
    }
    std::vector<const SIM_CampaignEncounter*> visited;
    auto seen = [&](const SIM_CampaignEncounter* w)
    { return std::find(visited.begin(), visited.end(), w) != visited.end(); };
    for (SIM_CampaignEncounter* world : worlds)
    {
        if (seen(world))
        {
            continue;
        }
        visited.push_back(world);
        int taken = 0;
        // An unvisited world hands its race to at most two unvisited neighbours. If A links to B,
        // C and D, then B and C take A's race while D keeps its own until its turn comes. Marking
        // the takers as visited stops them from passing the race on.
        for (SIM_CampaignEncounter* link : world->links)
        {
            if (taken >= 2)
            {
                break;
            }
            if (!seen(link))
            {
                link->SetRace(world->GetRace());
                visited.push_back(link);
                ++taken;
            }
        }
    }
}

// Works in two passes: the first pairs sections with worlds, the second reads one section for each
// world. A bad section makes the result false but does not stop the rest from being read.
bool SIM_CampaignProgress::LoadWorldSections(SIM_CampaignFile& file)
{
    bool whole = true;
    bool raceKnown = false;
    struct Named
    {
        const GIniSection* section;
        SIM_CampaignEncounter* world;
    };
    std::vector<Named> named;
    for (const GIniSection& section : file.Sections())
    {
        const std::string& sectionName = section.SectionName();
        if (sectionName.find("encounter_") == std::string::npos)
        {
            continue;
        }
        SIM_CampaignEncounter* world =
            campaign ? campaign->GetEncounterById(file.Whole(section, "encounterid")) : nullptr;
        if (!world)
        {
            file.Note(section.PositionOfKey("encounterid"),
                      "Campaign save names no world of the map");
            whole = false;
            continue;
        }
        named.push_back({&section, world});
    }
    // The game writes one section a world; of several, the last one is read, once.
    std::map<const SIM_CampaignEncounter*, std::pair<std::size_t, int>> lastAndCount;
    // Later sections overwrite the index, so last ends as the position of the world's final
    // section and count as how many there were.
    for (std::size_t i = 0; i < named.size(); ++i)
    {
        auto& [last, count] = lastAndCount[named[i].world];
        last = i;
        ++count;
    }
    for (std::size_t i = 0; i < named.size(); ++i)
    {
        const GIniSection& section = *named[i].section;
        SIM_CampaignEncounter* world = named[i].world;
        const auto [last, count] = lastAndCount[world];
        // Earlier sections of the same world are skipped before anything is read from them, so the
        // world's state is loaded once.
        if (last != i)
        {
            continue;
        }
        if (count > 1)
        {
            file.Note(section.SectionPosition(),
                      FormatText("%d sections name world %d; only this last one is read", count,
                                 world->encounterId));
        }
        const std::string& territory = section.GetString("territory");
        // TERRITORY_UNKNOWN is also the proper reading of the word UNKNOWN, so the text itself is
        // compared to tell that from a word nobody knows.
        if (TerritoryFromName(territory) == TERRITORY_UNKNOWN && territory != "UNKNOWN")
        {
            file.Note(section.PositionOfKey("territory"),
                      "Campaign save has an unknown territory [" + territory.substr(0, 40) + "]");
            whole = false;
        }
        world->LoadState(section, file);
        // "" is as unknown as "unknown".
        if (!world->GetRace().empty() && world->GetRace() != "unknown")
        {
            raceKnown = true;
        }
    }
    // A single known race is enough to keep the saved ones; otherwise every world is given a new
    // one. Load has restored the random streams by then, so the draws follow from the save.
    if (!raceKnown && campaign)
    {
        AssignRandomRaces();
    }
    return whole;
}

// Puts the random streams back where the save left them. Const covers the progress object alone:
// the streams belong to the owner and do change here.
void SIM_CampaignProgress::RestoreRandom(const GIniSection& config, SIM_CampaignFile& file) const
{
    SIM_CampaignRandom& random = owner_.random;
    const std::optional<std::uint32_t> seed = file.Unsigned32(config, "seed");
    if (!seed)
    {
        // Saved before campaigns kept their seed, or the seed is damaged (a line says so): the
        // name gives one, the same at every load. The campaign's numbers are all still there;
        // only its coming draws differ from the saved campaign's.
        std::uint32_t hash = 2166136261u;
        for (const char c : name)
        {
            // Unsigned arithmetic wraps around, which is well defined. The cast makes bytes above
            // 127 count alike whether char is signed or not. Changing either number would change
            // the draws of saves that have no seed.
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        random.Seed(hash);
        return;
    }
    // A save with a seed but no position at all is passed over without a note; a position that is
    // there and cannot be read gets one.
    if (!random.Restore(*seed, config.GetString("seed_position")) && config.HasKey("seed_position"))
    {
        file.Note(config.PositionOfKey("seed_position"),
                  "[seed_position] unreadable, starting from the seed");
    }
}

// Reads every fleet file of the save; where the fleets stand is settled later by PlaceFleets. On
// false, the fleets read so far stay in the state, so the caller has to give the load up. The ids
// in copiedFleets let PlaceFleets tell a dropped copy from a missing fleet.
bool SIM_CampaignProgress::LoadFleetFiles(std::set<int>& copiedFleets)
{
    SIM_CampaignState& state = owner_;
    GFileList files;
    files.FindFiles(folder + "/fleets/*.txt");
    // A ship saved without a name takes one while its fleet loads.
    state.RebuildShipNames();
    // Every ship and every fleet is one of its kind: the ids read so far, the file of each
    // fleet id, and the fleets left out because all their ships were read before.
    std::set<int> shipIds;
    std::map<int, std::string> fleetFiles;
    for (const std::string& path : files.Names())
    {
        SIM_CampaignFleet* fleet = state.CreateFleet();
        // shipIds is shared by all the files, which is how a ship already read from an earlier
        // file is recognised.
        const bool whole = fleet->Load(path, folder, shipIds);
        if (!whole)
        {
            VLT_WARNING("Failed to load campaign fleet: " + path);
            return false;
        }
        if (fleet->ships.empty())
        {
            // A copy of a fleet file; its line is written.
            copiedFleets.insert(fleet->fleetId);
            state.DestroyFleet(fleet);
            continue;
        }
        // emplace keeps the first file of an id, so taken names the earlier one for the damage
        // line.
        if (const auto [taken, fresh] = fleetFiles.emplace(fleet->fleetId, path); !fresh)
        {
            // Two fleets of one id would be saved into one file.
            GPlayerFile::LogDamage({path, "config", 0},
                                   FormatText("fleet id %d is also the id of ", fleet->fleetId) +
                                       taken->second);
            VLT_WARNING("Failed to load campaign fleet: " + path);
            return false;
        }
    }
    // Built again now that the loaded ships are there, since the first pass ran before any of
    // these files was read.
    state.RebuildShipNames();
    return true;
}

// Numbers that cannot be negative are read with a lower bound of 0. A race the game does not know
// is noted, and its text is kept as saved.
void SIM_CampaignProgress::LoadConfig(const GIniSection& config, SIM_CampaignFile& file)
{
    race = config.GetString("race");
    turn = file.WholeWithin(config, "turn", 0, INT_MAX);
    // Cash may be owed (a repair is not checked against it); the others cannot.
    cash = file.Whole(config, "cash");
    crew = file.WholeWithin(config, "crew", 0, INT_MAX);
    pilots = file.WholeWithin(config, "pilots", 0, INT_MAX);
    maintenance = file.WholeWithin(config, "maintenance", 0, INT_MAX);
    outcome = config.GetString("outcome");
    if (IsOver() && outcome != "victory" && outcome != "defeat")
    {
        file.Note(config.PositionOfKey("outcome"), "Campaign outcome not known [" +
                                                       outcome.substr(0, 40) +
                                                       "]; the campaign goes on");
        // An unknown word would otherwise leave the campaign ended with neither victory nor
        // defeat.
        outcome.clear();
    }
    if (SIM_Race* chosen = SIM_Race::GetRace(race, false))
    {
        DataSources()->SetCampaignRace(chosen, race);
    }
    else
    {
        file.Note(config.PositionOfKey("race"), "Campaign race not found [" + race + "]");
    }
}

// Puts the loaded fleets at their worlds and restores the list's saved order. It needs
// LoadFleetFiles to have run and a map to be attached. A line naming an unknown fleet or world
// makes the result false, though the other lines still count.
bool SIM_CampaignProgress::PlaceFleets(SIM_CampaignFile& file, const std::set<int>& copiedFleets)
{
    const GIniSection& section = file.FindOrEmpty("fleets");
    bool whole = true;
    struct Placement
    {
        const GIniSection::Pair* pair;
        int fleetId;
        int worldId;
    };
    std::vector<Placement> placements;
    // The fleets in the order the save lists them, which is the order they had when it was
    // written (the folder lists fleet13.txt before fleet3.txt).
    std::map<const SIM_CampaignFleet*, std::size_t> savedOrder;
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        // The shortest entry that can hold two ids has three characters, such as "1,2".
        if (pair.value.size() < 3)
        {
            continue;
        }
        GTokenizer fields;
        fields.Init(pair.value);
        Placement placement{&pair, 0, 0};
        if (!file.WholeField(section, pair, fields.NextString(), placement.fleetId) ||
            !file.WholeField(section, pair, fields.NextString(), placement.worldId))
        {
            continue;
        }
        placements.push_back(placement);
    }
    // A fleet placed twice stands where its last line puts it, placed once: a fleet moved
    // at load would leave a garrison behind.
    std::map<int, std::size_t> lastPlacement;
    for (std::size_t i = 0; i < placements.size(); ++i)
    {
        // Overwriting leaves the last line of each fleet: with "0 = 3,12" and "4 = 3,9", fleet 3
        // is placed at world 9 and the first line is noted and left out.
        lastPlacement[placements[i].fleetId] = i;
    }
    for (std::size_t i = 0; i < placements.size(); ++i)
    {
        const Placement& placement = placements[i];
        if (lastPlacement[placement.fleetId] != i)
        {
            file.Note(section.PositionOf(*placement.pair),
                      FormatText("fleet %d is placed again further down; this line is left out",
                                 placement.fleetId));
            continue;
        }
        SIM_CampaignFleet* fleet = FindFleetById(placement.fleetId);
        // The file of this fleet was dropped as a copy and already has its line, so its absence is
        // no damage.
        if (!fleet && copiedFleets.count(placement.fleetId) != 0)
        {
            continue;
        }
        SIM_CampaignEncounter* world =
            campaign ? campaign->GetEncounterById(placement.worldId) : nullptr;
        if (!fleet || !world)
        {
            file.Note(section.PositionOf(*placement.pair),
                      FormatText("Campaign fleet %d or world %d not found", placement.fleetId,
                                 placement.worldId));
            whole = false;
            continue;
        }
        fleet->SetLocation(world);
        // The size before the insertion serves as the rank, so the placed fleets are numbered 0,
        // 1, 2 and so on.
        savedOrder.emplace(fleet, savedOrder.size());
    }
    // Fleets the list does not place go last, as they were; they are removed below.
    std::stable_sort(fleets.begin(), fleets.end(),
                     [&savedOrder](const SIM_CampaignFleet* a, const SIM_CampaignFleet* b)
                     {
                         const auto place = [&savedOrder](const SIM_CampaignFleet* fleet)
                         {
                             const auto it = savedOrder.find(fleet);
                             // A fleet with no placement ranks behind every placed one, and the
                             // stable sort keeps such fleets in the order they had.
                             return it == savedOrder.end() ? savedOrder.size() : it->second;
                         };
                         return place(a) < place(b);
                     });
    // The ships in the order they were made (a new ship's id is above every other's), as the
    // campaign had them: the upkeep adds them up and corrosion picks among them in that order.
    owner_.SortShipsById();
    // Walks a copy of the list, because destroying a fleet takes it out of the original while the
    // loop runs.
    for (SIM_CampaignFleet* fleet : std::vector<SIM_CampaignFleet*>(fleets))
    {
        if (fleet->location)
        {
            continue;
        }
        GetDebugLog().WriteLine("Removed fleet: " + fleet->displayName + ", as no location found");
        // The ships go first, while their fleet is still there to reach them through.
        fleet->DestroyAllShips();
        owner_.DestroyFleet(fleet);
    }
    return whole;
}

void SIM_CampaignProgress::LoadStats(SIM_CampaignFile& file)
{
    const GIniSection& section = file.FindOrEmpty("stats");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        // A value of one or two characters cannot hold the three fields and is skipped without a
        // note.
        if (pair.value.size() <= 2)
        {
            continue;
        }
        GTokenizer fields;
        fields.Init(pair.value);
        const std::string statName = fields.NextString();
        int total = 0;
        float number = 0.0f;
        if (!file.WholeField(section, pair, fields.NextString(), total) ||
            !file.DecimalField(section, pair, fields.NextString(), number))
        {
            continue;
        }
        // A whole number of -1 marks a stat kept as a decimal, of which the part before the point
        // is added: "x,-1,12.75" adds 12. With any other number the decimal field is read but not
        // used.
        if (total == -1)
        {
            stats->AddFloat(statName, static_cast<float>(static_cast<int>(number)));
        }
        else
        {
            stats->AddInt(statName, total);
        }
    }
}

// The opened folder and the name are checked first, so a refusal there changes nothing but the
// name. From ReleaseForces on the old campaign is gone, even if the load then fails. Damage found
// after the fleets are read does not stop the load: the rest is still read and the result is
// false.
bool SIM_CampaignProgress::Load(const std::string& campaignName,
                                const SIM_CampaignSaveSet::OpenedFolder& opened)
{
    name = campaignName;
    if (!opened.usable)
    {
        return false;
    }
    folder = CampaignFolder(campaignName);
    if (folder.empty())
    {
        return false;
    }
    owner_.debugLog.SetFolder(folder);
    SIM_CampaignState& state = owner_;
    state.ReleaseForces();
    worldsWon.clear();
    turnLedger = SIM_CampaignTurnLedger();
    stats = std::make_unique<SIM_CampaignStats>();
    enemies = std::make_unique<SIM_CampaignEnemiesDB>(owner_);
    state.opponentLog.Clear();

    const std::string progressPath = folder + "/progress.txt";
    // One read of the file; every section below comes from it.
    SIM_CampaignFile file(progressPath, SIM_CampaignFile::Kind::Progress);
    {
        // The difficulty section is written last: without its last key the file is cut off.
        const GIniSection* last = file.Read() ? file.Find("difficulty") : nullptr;
        if (!last || !last->HasKey("absolute_attack_freeze"))
        {
            VLT_WARNING("Campaign progress missing or cut off: " + progressPath);
            return false;
        }
    }

    const GIniSection& config = file.FindOrEmpty("config");
    // Comes before the fleets and worlds, because loading may already draw: worlds without a known
    // race are given random ones.
    RestoreRandom(config, file);

    std::set<int> copiedFleets;
    if (!LoadFleetFiles(copiedFleets))
    {
        return false;
    }
    map = opened.map;
    LoadConfig(config, file);
    bool whole = PlaceFleets(file, copiedFleets);
    // The call stands first so that the worlds are read even when the fleets have already made
    // whole false; the other way round, && would skip it.
    whole = LoadWorldSections(file) && whole;
    LoadStats(file);
    state.difficulty.Load(file);
    if (!enemies->Load(folder))
    {
        whole = false;
    }
    state.opponentLog.Load(folder + "/opponents.ini");
    // Asked last, since the readers above can still come upon damage in the file while they take
    // their values.
    if (file.Damaged())
    {
        VLT_WARNING("Campaign progress damaged: " + progressPath);
        whole = false;
    }
    return whole;
}

// Ends the current turn and opens the next. The order carries meaning: the worlds yield first,
// then the AI plans its attacks, then the enemies and the difficulty are updated, all under the
// old turn number. It does not pay the upkeep itself.
void SIM_CampaignProgress::NextTurn()
{
    SIM_CampaignState& state = owner_;
    owner_.debugLog.Log(std::string(67, '='));
    owner_.debugLog.Log(FormatText("Next Turn (%d)", turn));
    CampaignScreensHook()->CloseShipyard();
    for (SIM_CampaignShip* ship : state.ShipList())
    {
        ship->moved = 0;
        ship->repairedThisTurn = false;
    }
    // A retreat goes back only to a world left this very turn.
    for (SIM_CampaignFleet* fleet : fleets)
    {
        fleet->originWorld = nullptr;
    }
    CampaignScreensHook()->InvalidateFleetIcons();
    // The ledger starts empty here, so upkeep paid before this point is no longer in it;
    // cashBefore has to be taken before the worlds add to the cash.
    turnLedger = SIM_CampaignTurnLedger();
    turnLedger.cashBefore = cash;
    const int crewBefore = crew;
    const int pilotsBefore = pilots;
    if (campaign)
    {
        for (SIM_CampaignEncounter* world : campaign->Worlds())
        {
            world->UpdateWorldTurn();
        }
    }
    // The worlds' update is the only step of the turn that yields: what it banked is the
    // turn's income, whatever the worlds would yield at the loyalty they end the turn with.
    turnLedger.income = cash - turnLedger.cashBefore;
    turnLedger.recruits = crew - crewBefore;
    turnLedger.rookies = pilots - pilotsBefore;
    // A missing threshold reads as 0, which any count from 0 up reaches, so the attack would then
    // be tried every turn.
    if (state.difficulty.met[SIM_CampaignDifficulty::kTurnsWithoutBattle] >=
        GetCampaignOptions().GetInt("nobattle_boredom_threshold"))
    {
        // Queued before the turn's battles are planned, so that the planning starts with this
        // attack already waiting.
        AIBoredomAttack();
    }
    state.battles.PlanTurnBattles();
    if (enemies)
    {
        enemies->UpdateTurn(state);
        enemies->PruneOldFleets(turn);
    }
    state.difficulty.AdjustDifficulty(*this, owner_.debugLog);
    // Raised after the steps above, so they all saw the number of the turn that is ending.
    ++turn;
    CampaignScreensHook()->SetCashCounter(cash, false);
    CampaignScreensHook()->SaveLayoutMemory(owner_);
    CampaignScreensHook()->CloseTurnWindows();
    CampaignScreensHook()->RefreshBattleIcons(owner_);
}

// Queues at most one attack, on the player world with the highest threat among those that qualify.
// If none does, or no world can serve as the source, the turn passes without it.
void SIM_CampaignProgress::AIBoredomAttack()
{
    if (!campaign)
    {
        return;
    }
    SIM_CampaignState& state = owner_;
    owner_.debugLog.Log("AI-boredom attack triggered");
    // Starting below zero lets a world with a threat of 0 be chosen. Equal threats keep the world
    // that comes first on the map, as only a higher value replaces it.
    float best = -1.0f;
    SIM_CampaignEncounter* target = nullptr;
    const int homeTurn = GetCampaignOptions().GetInt("no_attack_homeworld");
    for (SIM_CampaignEncounter* world : campaign->Worlds())
    {
        if (world->territory != TERRITORY_PLAYER || world->aiManager->attackFreeze <= 0)
        {
            continue;
        }
        // With the option at 10, the homeworld is spared up to turn 9 and can be chosen from turn
        // 10 on. A missing option reads 0 and spares it at no time.
        if (world->homeWorld == 1 && turn < homeTurn)
        {
            continue;
        }
        // A world that already has a battle waiting is passed over, so the attack goes to the next
        // best world instead of doubling up.
        if (state.battles.HasPendingBattleAt(world))
        {
            continue;
        }
        if (world->aiManager->threat.value > best)
        {
            best = world->aiManager->threat.value;
            target = world;
        }
    }
    if (target)
    {
        if (SIM_CampaignEncounter* source = target->aiManager->PickAttackSource())
        {
            state.battles.AddAIAttack(target, source);
        }
    }
}
