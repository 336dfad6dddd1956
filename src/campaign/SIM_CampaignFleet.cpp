/*
 * Keeps a campaign fleet: its ships, its place on a world, its cached totals, and what battles and
 * journeys do to it. The campaign state reached through Owner creates and deletes the ships, while
 * the fleet lists pointers to them and each listed ship points back. Code that changes the list
 * must keep both sides in step and call UpdateTotals afterwards. Load and SaveText mirror each
 * other. After a battle, DestroyShipsLeftBehind marks losses in the outcome, and ApplyBattleLosses
 * then carries them over to the ships.
 */
#include "campaign/SIM_CampaignFleet.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignFleetNames.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/GBufferedFile.h"
#include "engine/GIniSection.h"
#include "engine/TextFunctions.h"

#include <algorithm>

std::string SIM_CampaignFleet::FileName() const
{
    // The name is relative to the save folder; the "fleets/" prefix is also what
    // SIM_CampaignFile::SizeLimit goes by.
    return FormatText("fleets/fleet%d.txt", fleetId);
}

std::string SIM_CampaignFleet::SaveText() const
{
    std::string text = "[config]\n";
    text += FormatText("fleetid = %d\n", fleetId);
    text += "guiname = " + displayName + "\n\n";
    for (std::size_t i = 0; i < ships.size(); ++i)
    {
        text += ships[i]->SaveText(static_cast<int>(i));
    }
    // The flags must stay last, with TWENTYFIVE as the final line: Load takes a file without it as
    // cut off.
    text += "\n[uploadflags]\n";
    text += FormatText("ONEHUNDRED = %d\n", uploadFlags[BAND_ONEHUNDRED] ? 1 : 0);
    text += FormatText("SEVENTYFIVE = %d\n", uploadFlags[BAND_SEVENTYFIVE] ? 1 : 0);
    text += FormatText("FIFTY = %d\n", uploadFlags[BAND_FIFTY] ? 1 : 0);
    text += FormatText("TWENTYFIVE = %d\n", uploadFlags[BAND_TWENTYFIVE] ? 1 : 0);
    return text;
}

// True means the file was read without damage, which includes a fleet left empty because all its
// ships were copies. shipIds is shared by the caller between fleets, so that a ship id is accepted
// once in all of them. On false the fleet may hold some of its ships, or none.
bool SIM_CampaignFleet::Load(const std::string& path, const std::string& logFolder,
                             std::set<int>& shipIds)
{
    // Old ships go first, so loading into a used fleet does not mix two sets of ships.
    DestroyAllShips();
    SIM_CampaignFile file(path, SIM_CampaignFile::Kind::Fleet);
    if (!file.Read())
    {
        if (file.Missing())
        {
            file.Damage(file.FilePosition(), "the fleet file is gone");
        }
        return false;
    }
    bool complete = true;
    if (const GIniSection* config = file.Find("config"))
    {
        fleetId = file.Whole(*config, "fleetid");
        displayName = config->GetString("guiname");
    }
    else
    {
        file.Damage(file.FilePosition(), "no [config] section");
    }
    int shipSections = 0;
    for (const GIniSection& section : file.Sections())
    {
        const std::string& sectionName = section.SectionName();
        // Any section with another name is taken as a ship.
        if (sectionName == "config" || sectionName == "uploadflags")
        {
            continue;
        }
        // Counted before the ship is read, so that a file with no ship sections can be told from
        // one whose ships were refused.
        ++shipSections;
        SIM_CampaignShip* ship = Owner().CreateShip();
        if (!ship->Load(section, logFolder, file))
        {
            // The ship was created in the state before it was read, so a refused one has to be
            // handed back there.
            Owner().DeleteShip(ship);
            complete = false;
            continue;
        }
        // An id is one ship with one log: a second section of it is a copy, which would
        // fight, earn and be saved as a ship of its own.
        if (!shipIds.insert(ship->id).second)
        {
            file.Note(section.SectionPosition(),
                      FormatText("ship id %d belongs to a ship read before; this copy is left out",
                                 ship->id));
            Owner().DeleteShip(ship);
            continue;
        }
        ships.push_back(ship);
        ship->fleet = this;
    }
    // The game never saves a fleet without ships: the file lost them.
    if (shipSections == 0)
    {
        file.Damage(file.FilePosition(), "no ship section; a fleet holds at least one ship");
    }
    else if (ships.empty() && complete)
    {
        file.Note(file.FilePosition(),
                  "every ship of this fleet is a ship read before; the fleet is left out");
    }
    // The upload flags are written last: a file without the last of them was cut off.
    const GIniSection* flags = file.Find("uploadflags");
    const GIniSection::Pair* last =
        flags ? SIM_CampaignFile::FindPair(*flags, "TWENTYFIVE") : nullptr;
    // An empty value counts as missing too, since the file may have been cut between the key and
    // its number.
    if (!last || last->value.empty())
    {
        file.Damage(file.FilePosition(), "cut off: its last line, [uploadflags] TWENTYFIVE, is "
                                         "missing");
    }
    else
    {
        uploadFlags[BAND_ONEHUNDRED] = file.Whole(*flags, "ONEHUNDRED") != 0;
        uploadFlags[BAND_SEVENTYFIVE] = file.Whole(*flags, "SEVENTYFIVE") != 0;
        uploadFlags[BAND_FIFTY] = file.Whole(*flags, "FIFTY") != 0;
        uploadFlags[BAND_TWENTYFIVE] = file.Whole(*flags, "TWENTYFIVE") != 0;
    }
    // Ships were added to the list directly, not through AddShip, so the totals are worked out
    // once here.
    UpdateTotals();
    return complete && !file.Damaged();
}

// Ship values count by quantity: a fighter entry with a design cost of 100 and a quantity of 3
// adds 300 to totalCost and 3 to shipCount. totalHitpoints takes the designs at full strength;
// RemainingHitpoints allows for damage.
void SIM_CampaignFleet::UpdateTotals()
{
    shipCount = 0;
    totalCost = 0.0f;
    inServiceValue = 0.0f;
    totalHitpoints = 0.0f;
    for (const SIM_CampaignShip* ship : ships)
    {
        const float value = ship->DesignCost() * static_cast<float>(ship->quantity);
        totalCost += value;
        shipCount += ship->quantity;
        // A wreck still counts in totalCost, but not in the value in service.
        if (ship->integrity > 0.0f)
        {
            inServiceValue += value;
        }
        if (ship->design)
        {
            totalHitpoints += ship->design->hitpoints * static_cast<float>(ship->quantity);
        }
    }
    // The first ship decides the race. With no ships, design or hull to ask, the former race name
    // stays.
    if (!ships.empty() && ships.front()->design && ships.front()->design->hull)
    {
        raceName = ships.front()->design->hull->GetRaceName();
    }
}

// Adds up the ships as they are now, independent of the cached totalCost. Integrity plays no part,
// so a damaged ship counts at full cost.
float SIM_CampaignFleet::RemainingCost() const
{
    float cost = 0.0f;
    for (const SIM_CampaignShip* ship : ships)
    {
        cost += ship->DesignCost() * static_cast<float>(ship->quantity);
    }
    return cost;
}

float SIM_CampaignFleet::RemainingHitpoints() const
{
    float hitpoints = 0.0f;
    for (const SIM_CampaignShip* ship : ships)
    {
        if (ship->design)
        {
            // Three craft of 100 hitpoints at integrity 0.5 give 150.
            hitpoints +=
                ship->design->hitpoints * ship->integrity * static_cast<float>(ship->quantity);
        }
    }
    return hitpoints;
}

// Does not take the ship out of a former fleet or look for duplicates; the caller must have
// removed it from its old list.
void SIM_CampaignFleet::AddShip(SIM_CampaignShip* ship)
{
    ships.push_back(ship);
    ship->fleet = this;
    UpdateTotals();
}

void SIM_CampaignFleet::RemoveShip(SIM_CampaignShip* ship)
{
    ships.erase(std::remove(ships.begin(), ships.end(), ship), ships.end());
    // A ship already handed to another fleet keeps its new back pointer. The ship itself is not
    // deleted here.
    if (ship->fleet == this)
    {
        ship->fleet = nullptr;
    }
    UpdateTotals();
}

void SIM_CampaignFleet::DestroyAllShips()
{
    // The list is moved aside first, so the fleet is already empty while its ships are being
    // deleted.
    const std::vector<SIM_CampaignShip*> doomed = std::move(ships);
    ships.clear();
    for (SIM_CampaignShip* ship : doomed)
    {
        ship->fleet = nullptr;
        Owner().DeleteShip(ship);
    }
    UpdateTotals();
}

bool SIM_CampaignFleet::DeleteIfEmpty()
{
    if (!ships.empty())
    {
        return false;
    }
    // The log line needs fleetId, so it comes before the fleet is destroyed. After that nothing
    // here touches the fleet, and a caller that gets true should drop its pointer.
    Owner().debugLog.Log(FormatText("Campaign Fleet %d Deleted", fleetId));
    Owner().DestroyFleet(this);
    // The manager lists the fleets that are left.
    CampaignScreensHook()->RefreshFleetManager();
    return true;
}

// Takes the fleet off the old world's list and puts it at the end of the new one. Setting the same
// world again leaves it listed once, though now last. A null world leaves the fleet where it was.
void SIM_CampaignFleet::SetLocation(SIM_CampaignEncounter* world)
{
    VLT_ASSERT(world);
    if (!world)
    {
        return;
    }
    SIM_CampaignEncounter* left = location;
    if (left)
    {
        auto& list = left->fleets;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    location = world;
    world->fleets.push_back(this);
    // Both worlds show their fleets anew.
    if (left && left != world)
    {
        // This has to follow the removal from the old world's list, so that the world is judged
        // without this fleet.
        left->WithdrawGarrisonIfUnguarded();
        CampaignScreensHook()->RefreshWorld(*left);
    }
    CampaignScreensHook()->RefreshWorld(*world);
}

void SIM_CampaignFleet::AssignRandomName()
{
    displayName = Owner().fleetNames.GetNextName();
}

int SIM_CampaignFleet::CountShipsOfClass(int shipClass) const
{
    // Counts entries, not craft: a fighter entry with a quantity of 6 counts as one.
    return static_cast<int>(std::count_if(ships.begin(), ships.end(),
                                          [&](const SIM_CampaignShip* s)
                                          { return s->HullClass() == shipClass; }));
}

SIM_CampaignShip* SIM_CampaignFleet::FindMovedShip() const
{
    for (SIM_CampaignShip* ship : ships)
    {
        if (ship->moved)
        {
            return ship;
        }
    }
    return nullptr;
}

// Compares the cost of a single ship, without its quantity. On a tie the earlier ship stays; the
// result is null for an empty fleet or when no ship costs more than 0.
SIM_ShipDesign* SIM_CampaignFleet::GetFlagshipDesign() const
{
    SIM_ShipDesign* best = nullptr;
    float bestCost = 0.0f;
    for (const SIM_CampaignShip* ship : ships)
    {
        const float cost = ship->DesignCost();
        if (cost > bestCost)
        {
            bestCost = cost;
            best = ship->design;
        }
    }
    return best;
}

void SIM_CampaignFleet::SetShipsMoved()
{
    // Expects that no ship has moved yet, so a fleet is marked once per move.
    VLT_ASSERT(!FindMovedShip());
    for (SIM_CampaignShip* ship : ships)
    {
        ship->moved = 1;
    }
    CampaignScreensHook()->InvalidateFleetIcons();
}

void SIM_CampaignFleet::LogWarp(const SIM_CampaignEncounter* from, const SIM_CampaignEncounter* to)
{
    VLT_ASSERT(from && to);
    for (SIM_CampaignShip* ship : ships)
    {
        ship->log->AddWarpEntry(from, to);
    }
}

// Looks each design up again by name, which replaces pointers held from before. The cached totals
// are not touched; UpdateTotals brings them in line with the new designs.
void SIM_CampaignFleet::RefreshDesigns()
{
    for (SIM_CampaignShip* ship : ships)
    {
        ship->design = SIM_ShipDesign::GetDesign(ship->designName);
        VLT_ASSERT(ship->design);
    }
}

bool SIM_CampaignFleet::CanTravelTo(const SIM_CampaignShip& ship,
                                    const SIM_CampaignEncounter& world)
{
    // Without a design there are no engines to count, so such a ship stays put.
    if (!ship.design || ship.design->CountModulesOfClass("SIM_EngineModule") < 1)
    {
        return false;
    }
    const int shipClass = ship.HullClass();
    if (shipClass == SIM_CampaignShip::kCruiserHullClass &&
        world.GetFlag(SIM_AnomalyFlag::CRUISERS_INOPERABLE))
    {
        return false;
    }
    if (shipClass == SIM_CampaignShip::kFighterHullClass &&
        world.GetFlag(SIM_AnomalyFlag::FIGHTERS_INOPERABLE))
    {
        return false;
    }
    return true;
}

bool SIM_CampaignFleet::IsEntirelyUnmovable(const SIM_CampaignEncounter& world) const
{
    // An empty fleet counts as entirely unmovable, because none_of is true for an empty list.
    return std::none_of(ships.begin(), ships.end(),
                        [&](const SIM_CampaignShip* s) { return CanTravelTo(*s, world); });
}

bool SIM_CampaignFleet::IsPartlyMovable(const SIM_CampaignEncounter& world) const
{
    const auto movable =
        std::count_if(ships.begin(), ships.end(),
                      [&](const SIM_CampaignShip* s) { return CanTravelTo(*s, world); });
    // With three ships, one or two able to go gives true; none or all three gives false, as does
    // an empty fleet.
    return movable > 0 && movable < static_cast<long>(ships.size());
}

// The ships that cannot go move to a new fleet at the present location, and this fleet keeps the
// rest. If no ship can go, this fleet ends up empty. False means nothing was split off.
bool SIM_CampaignFleet::SplitOffUnmovable(const SIM_CampaignEncounter& world)
{
    // Collected first, because the second loop takes ships out of the list this one walks.
    std::vector<SIM_CampaignShip*> staying;
    for (SIM_CampaignShip* ship : ships)
    {
        if (!CanTravelTo(*ship, world))
        {
            staying.push_back(ship);
        }
    }
    if (staying.empty())
    {
        return false;
    }
    SIM_CampaignFleet* fleet = Owner().CreateFleet();
    fleet->AssignRandomName();
    VLT_ASSERT(location);
    if (location)
    {
        fleet->SetLocation(location);
    }
    for (SIM_CampaignShip* ship : staying)
    {
        // AddShip resets the back pointer and updates the new fleet's totals; this fleet's own
        // totals follow once, after the loop.
        ships.erase(std::remove(ships.begin(), ships.end(), ship), ships.end());
        fleet->AddShip(ship);
    }
    UpdateTotals();
    return true;
}

// Unlike SplitOffUnmovable this deletes the ships for good, and it can leave the fleet empty.
void SIM_CampaignFleet::RemoveShipsThatCannotTravel(const SIM_CampaignEncounter& world)
{
    bool removed = false;
    // Walks a copy, since erasing from the list would invalidate the loop's iterators.
    for (SIM_CampaignShip* ship : std::vector<SIM_CampaignShip*>(ships))
    {
        if (!CanTravelTo(*ship, world))
        {
            ships.erase(std::remove(ships.begin(), ships.end(), ship), ships.end());
            Owner().DeleteShip(ship);
            removed = true;
        }
    }
    if (removed)
    {
        UpdateTotals();
    }
}

bool SIM_CampaignFleet::HasRepairableShips() const
{
    VLT_ASSERT(location);
    for (const SIM_CampaignShip* ship : ships)
    {
        // A captured ship needs a "shipyarda" facility at the fleet's world; any other damaged
        // ship qualifies without one.
        if (ship->integrity < 1.0f &&
            (!ship->captured || (location && location->HasFacilityType("shipyarda"))))
        {
            return true;
        }
    }
    return false;
}

// Works in two passes: first each ship takes over its battle result, then those with no integrity
// or quantity left are deleted. A fighter entry stands for several battle ships sharing its id,
// while any other ship matches one. The fleet can end up empty, and this method does not delete
// it.
void SIM_CampaignFleet::ApplyBattleLosses(const SIM_CampaignBattleOutcome& outcome,
                                          const SIM_CampaignEncounter& world)
{
    SIM_CampaignState& state = Owner();
    for (SIM_CampaignShip* ship : ships)
    {
        if (ship->HullClass() == SIM_CampaignShip::kFighterHullClass)
        {
            int lost = 0, alive = 0;
            int hull = 0, armour = 0, shield = 0;
            for (const SIM_CampaignBattleOutcome::Ship& battleShip : outcome.playerShips)
            {
                if (battleShip.id != ship->id)
                {
                    continue;
                }
                (battleShip.destroyed ? lost : alive) += 1;
                // The sum is cut to a whole number at each step: two hits of 10.7 give 10, then
                // 20.
                hull = static_cast<int>(static_cast<float>(hull) + battleShip.damageDealt[0]);
                armour = static_cast<int>(static_cast<float>(armour) + battleShip.damageDealt[1]);
                shield = static_cast<int>(static_cast<float>(shield) + battleShip.damageDealt[2]);
            }
            ship->log->AddFighterBattleEntry(&world, static_cast<float>(hull),
                                             static_cast<float>(shield), static_cast<float>(armour),
                                             lost);
            state.progress.stats->AddInt("ships_destroyed", lost);
            ship->integrity = 1.0f;
            // An entry of 6 craft with 2 destroyed goes on with a quantity of 4 at full integrity,
            // as fighters carry no damage over. With no craft left the quantity is 0 and the last
            // loop removes the entry.
            ship->quantity = alive;
            continue;
        }
        const SIM_CampaignBattleOutcome::Ship* match = nullptr;
        for (const SIM_CampaignBattleOutcome::Ship& battleShip : outcome.playerShips)
        {
            if (battleShip.id == ship->id)
            {
                match = &battleShip;
                break;
            }
        }
        if (!match)
        {
            VLT_WARNING("Failed to match up battle ship with campaign ship");
            // A ship the battle did not report keeps its former state.
            continue;
        }
        if (match->destroyed)
        {
            state.progress.stats->AddInt("ships_destroyed", 1);
        }
        ship->TakeBattleDamage(*match, &world);
        if (match->destroyed)
        {
            // Set after TakeBattleDamage, so a destroyed ship ends at 0 whatever integrity that
            // call left, and the last loop finds it.
            ship->integrity = 0.0f;
        }
    }
    // Of the cached totals, this method works out only the value in service anew; the others wait
    // for UpdateTotals.
    inServiceValue = 0.0f;
    for (const SIM_CampaignShip* ship : ships)
    {
        if (ship->integrity > 0.0f && ship->quantity > 0)
        {
            inServiceValue += ship->DesignCost() * static_cast<float>(ship->quantity);
        }
    }
    for (SIM_CampaignShip* ship : std::vector<SIM_CampaignShip*>(ships))
    {
        if (ship->integrity <= 0.0f || ship->quantity <= 0)
        {
            // The log's file name comes from the ship, so it must be noted before the ship is
            // deleted.
            state.RemoveWithNextSave(ship->LogFileName());
            ships.erase(std::remove(ships.begin(), ships.end(), ship), ships.end());
            Owner().DeleteShip(ship);
        }
    }
}

// Changes only the outcome, not the fleet, so it has to run before ApplyBattleLosses to have an
// effect on the ships. Ships that retreated are spared, and fighters are passed over whether they
// retreated or not.
void SIM_CampaignFleet::DestroyShipsLeftBehind(SIM_CampaignBattleOutcome& outcome) const
{
    for (const SIM_CampaignShip* ship : ships)
    {
        if (ship->HullClass() == SIM_CampaignShip::kFighterHullClass)
        {
            continue;
        }
        for (SIM_CampaignBattleOutcome::Ship& battleShip : outcome.playerShips)
        {
            if (battleShip.id == ship->id)
            {
                if (!battleShip.retreated)
                {
                    battleShip.destroyed = true;
                    battleShip.health = 0.0f;
                    // The modules go to zero along with the ship, so the outcome does not show
                    // working parts on a destroyed ship.
                    for (SIM_CampaignBattleOutcome::Module& module : battleShip.modules)
                    {
                        module.health = 0.0f;
                    }
                }
                break;
            }
        }
    }
}
