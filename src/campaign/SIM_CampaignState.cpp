/*
 * Owns one campaign's star map, fleets and ships, and keeps the plain pointer lists that refer to
 * them in step. A new object goes into a slot pool and gets a handle of slot and campaign serial;
 * a lookup compares the serial before it reads the slot. Removal runs the other way: the object
 * leaves the lists first and its pool last, so they are not left pointing at freed memory. The
 * campaign in play is one such state, made on demand, and replacing it carries over just the
 * difficulty level.
 */
#include "campaign/SIM_CampaignState.h"

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignShip.h"
#include "data/SIM_ShipNameGenerator.h"
#include "platform/Clock.h"

#include <algorithm>
#include <optional>

namespace
{
std::unique_ptr<SIM_CampaignState>& CurrentState()
{
    static std::unique_ptr<SIM_CampaignState> state;
    return state;
}

// Each state numbers its handles apart, so a handle of a released campaign never finds an
// object of the next one in the same slot.
std::uint32_t NextCampaignStateSerial()
{
    static std::uint32_t serial = 0;
    return ++serial;
}

// Takes out every occurrence and keeps the order of the rest; an item that is not listed changes
// nothing. Only pointers are compared, so the item itself is not read.
template <class T> void EraseFromCampaignView(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

std::optional<std::uint32_t>& NewCampaignSeed()
{
    static std::optional<std::uint32_t> seed;
    return seed;
}
} // namespace

// States that already exist keep their stream; the constructor is what reads this seed.
void SetNewCampaignSeed(std::uint32_t seed)
{
    NewCampaignSeed() = seed;
}

SIM_CampaignState::SIM_CampaignState()
    : progress(*this), battles(*this), captures(*this), fleetNames(*this),
      serial_(NextCampaignStateSerial()),
      lifetime_(std::make_shared<SIM_CampaignState* const>(this))
{
    const std::optional<std::uint32_t>& seed = NewCampaignSeed();
    random.Seed(seed ? *seed : static_cast<std::uint32_t>(platform::MillisecondClock()));
}

SIM_CampaignState::~SIM_CampaignState()
{
    lifetime_.reset();
    // Fleets list ships and worlds; everything goes in one sweep, the lists first.
    battles.pending.clear();
    battles.SetCurrentBattle(nullptr);
    captures.captured.clear();
    progress.fleets.clear();
    progress.campaign = nullptr;
    fleets_.Clear();
    ReleaseShips();
    map_.reset();
}

SIM_Campaign* SIM_CampaignState::StartCampaign(const std::string& mapPath)
{
    auto map = std::make_unique<SIM_Campaign>();
    map->SetOwner(this);
    map->LoadMap(mapPath);
    // The worlds' AI fleets depend on the difficulty level, which a new map must know.
    SIM_Campaign* raw = map.get();
    // Replacing map_ destroys the old map, so the progress must let go of it first.
    progress.campaign = nullptr;
    map_ = std::move(map);
    raw->LoadEncounters();
    progress.AttachCampaign(raw);
    return raw;
}

SIM_Campaign* SIM_CampaignState::AdoptCampaign(std::unique_ptr<SIM_Campaign> map)
{
    map_ = std::move(map);
    if (map_)
    {
        map_->SetOwner(this);
    }
    progress.AttachCampaign(map_.get());
    return map_.get();
}

SIM_CampaignFleet* SIM_CampaignState::CreateFleet()
{
    return AdoptFleet(std::make_unique<SIM_CampaignFleet>());
}

SIM_CampaignFleet* SIM_CampaignState::AdoptFleet(std::unique_ptr<SIM_CampaignFleet> fleet)
{
    if (!fleet)
    {
        return nullptr;
    }
    // The id replaces any the fleet came with, and is taken before the fleet joins the progress's
    // list.
    fleet->fleetId = progress.GetNextFleetId();
    SIM_CampaignFleet* raw = fleet.get();
    raw->owner_ = this;
    raw->handle_ = {fleets_.Add(std::move(fleet)), serial_};
    progress.fleets.push_back(raw);
    return raw;
}

SIM_CampaignFleet*
SIM_CampaignState::FindFleet(const SIM_CampaignHandle<SIM_CampaignFleet>& handle) const
{
    return handle.campaign == serial_ ? fleets_.Get(handle.slot) : nullptr;
}

void SIM_CampaignState::DestroyFleet(SIM_CampaignFleet* fleet)
{
    // Turns away a fleet that this state does not own. The handle is read from the fleet itself,
    // so the pointer must still be alive.
    if (!fleet || FindFleet(fleet->GetHandle()) != fleet)
    {
        return;
    }
    // The windows first, while the fleet they show is still whole.
    CampaignScreensHook()->CloseFleetWindow(*fleet);
    battles.ForgetFleet(fleet);
    // Kept aside because the fleet can't be asked for its world after the pool has destroyed it.
    SIM_CampaignEncounter* world = fleet->location;
    if (world)
    {
        EraseFromCampaignView(world->fleets, fleet);
    }
    for (SIM_CampaignShip* ship : fleet->ships)
    {
        // A ship that already points at another fleet keeps that one.
        if (ship->fleet == fleet)
        {
            ship->fleet = nullptr;
        }
    }
    EraseFromCampaignView(progress.fleets, fleet);
    // Destroys the fleet; from here on only the world may be used.
    fleets_.Remove(fleet->GetHandle().slot);
    if (world)
    {
        // Comes after the fleet has left the world's list, so the check no longer finds it there.
        world->WithdrawGarrisonIfUnguarded();
        CampaignScreensHook()->RefreshWorld(*world);
    }
}

void SIM_CampaignState::ReleaseForces()
{
    // Battles and captures list fleets and ships, so they go first; then no world lists a
    // fleet and no ship is left to point at one.
    battles.pending.clear();
    battles.queuedWorlds.clear();
    battles.reports.clear();
    battles.SetCurrentBattle(nullptr);
    captures.Clear();
    // Reaches worlds through the fleets' own locations, which works without an attached map; the
    // sweep below then empties the lists of the attached map's worlds.
    for (SIM_CampaignFleet* fleet : progress.fleets)
    {
        if (fleet->location)
        {
            EraseFromCampaignView(fleet->location->fleets, fleet);
        }
    }
    if (progress.campaign)
    {
        for (SIM_CampaignEncounter* world : progress.campaign->Worlds())
        {
            world->fleets.clear();
        }
    }
    progress.fleets.clear();
    fleets_.Clear();
    ReleaseShips();
    removals_.clear();
}

// Sets the owner, the handle and the place in the ship list, but no id and no fleet; those are
// left to the caller.
SIM_CampaignShip* SIM_CampaignState::CreateShip()
{
    auto ship = std::make_unique<SIM_CampaignShip>();
    SIM_CampaignShip* raw = ship.get();
    raw->owner_ = this;
    raw->handle_ = {ships_.Add(std::move(ship)), serial_};
    shipView_.push_back(raw);
    return raw;
}

SIM_CampaignShip*
SIM_CampaignState::FindShip(const SIM_CampaignHandle<SIM_CampaignShip>& handle) const
{
    return handle.campaign == serial_ ? ships_.Get(handle.slot) : nullptr;
}

// The ship's name is not handed back to the name generator here; RebuildShipNames works out the
// free names anew.
void SIM_CampaignState::DeleteShip(SIM_CampaignShip* ship)
{
    if (!ship || FindShip(ship->GetHandle()) != ship)
    {
        return;
    }
    // A fleet never lists a ship that is gone.
    if (SIM_CampaignFleet* fleet = ship->fleet; fleet && FindFleet(fleet->GetHandle()) == fleet)
    {
        EraseFromCampaignView(fleet->ships, ship);
    }
    EraseFromCampaignView(captures.captured, ship);
    EraseFromCampaignView(shipView_, ship);
    ships_.Remove(ship->GetHandle().slot);
}

// Ids 3, 7 and 5 give 8, and no ships give 1. Once the ship with the highest id is deleted, its id
// can be given out again.
int SIM_CampaignState::NextShipId() const
{
    int highest = 0;
    for (const SIM_CampaignShip* ship : shipView_)
    {
        highest = std::max(highest, ship->id);
    }
    return highest + 1;
}

SIM_CampaignShip* SIM_CampaignState::FindShipById(int id) const
{
    for (SIM_CampaignShip* ship : shipView_)
    {
        if (ship->id == id)
        {
            return ship;
        }
    }
    return nullptr;
}

SIM_CampaignShip* SIM_CampaignState::RandomShip()
{
    // Returns before drawing, so an empty list does not advance the random stream.
    if (shipView_.empty())
    {
        return nullptr;
    }
    // The draw picks a position, so a replay gets the same ship only if the list has the same
    // order.
    return shipView_[random.Index(shipView_.size())];
}

const std::vector<SIM_CampaignEncounter*>& SIM_CampaignState::Worlds() const
{
    // The result is a reference, so the case without a map needs an empty list that outlives the
    // call.
    static const std::vector<SIM_CampaignEncounter*> none;
    return map_ ? map_->Worlds() : none;
}

SIM_CampaignEncounter* SIM_CampaignState::FindWorld(int encounterId) const
{
    return map_ ? map_->GetEncounterById(encounterId) : nullptr;
}

void SIM_CampaignState::ClearChangeLogs()
{
    for (SIM_CampaignEncounter* world : Worlds())
    {
        world->aiManager->threat.Clear();
        world->loyalty.Clear();
        // No territory has the value -1, so it can't be mistaken for an owner.
        world->turnStartTerritory = -1;
    }
}

void SIM_CampaignState::SortShipsById()
{
    // Stable, so ships that share an id stay in their present order.
    std::stable_sort(shipView_.begin(), shipView_.end(),
                     [](const SIM_CampaignShip* a, const SIM_CampaignShip* b)
                     { return a->id < b->id; });
}

void SIM_CampaignState::ReleaseShips()
{
    shipView_.clear();
    ships_.Clear();
}

// The lists are loaded at the first request; later calls go on with the same generator.
// RebuildShipNames replaces it, which ends any reference returned before.
SIM_ShipNameGenerator& SIM_CampaignState::ShipNames()
{
    if (!shipNames_)
    {
        RebuildShipNames();
    }
    return *shipNames_;
}

void SIM_CampaignState::RebuildShipNames()
{
    shipNames_ = std::make_unique<SIM_ShipNameGenerator>();
    shipNames_->Load();
    for (const SIM_CampaignShip* ship : shipView_)
    {
        shipNames_->RemoveName(ship->name);
    }
}

void SIM_CampaignState::RemoveWithNextSave(const std::string& relativePath)
{
    removals_.push_back(relativePath);
}

// Hands the queue over and leaves it empty, so a second call returns nothing and the caller holds
// the only copy.
std::vector<std::string> SIM_CampaignState::TakeRemovals()
{
    return std::move(removals_);
}

// The reference holds until ReleaseCampaignState, which destroys the state behind it.
SIM_CampaignState& GetCampaignState()
{
    std::unique_ptr<SIM_CampaignState>& state = CurrentState();
    if (!state)
    {
        state = std::make_unique<SIM_CampaignState>();
    }
    return *state;
}

void ReleaseCampaignState()
{
    std::unique_ptr<SIM_CampaignState>& state = CurrentState();
    // Read before the reset destroys it; with no campaign in play, a default difficulty supplies
    // the level.
    const int level = state ? state->difficulty.level : SIM_CampaignDifficulty().level;
    state.reset();
    // Makes the new state at once, with a serial of its own, so handles from the released one do
    // not match it.
    GetCampaignState().difficulty.level = level;
}

SIM_CampaignFleet* FindCampaignObject(const SIM_CampaignState& state,
                                      const SIM_CampaignHandle<SIM_CampaignFleet>& handle)
{
    return state.FindFleet(handle);
}

SIM_CampaignShip* FindCampaignObject(const SIM_CampaignState& state,
                                     const SIM_CampaignHandle<SIM_CampaignShip>& handle)
{
    return state.FindShip(handle);
}

// The fleet must already belong to a state, since the lifetime is its owner's.
SIM_CampaignLifetime CampaignLifetimeOf(const SIM_CampaignFleet& fleet)
{
    return fleet.Owner().Lifetime();
}

SIM_CampaignLifetime CampaignLifetimeOf(const SIM_CampaignShip& ship)
{
    return ship.Owner().Lifetime();
}
