/*
 * Reads a campaign map and turns the world files it names into a linked graph of worlds. LoadMap
 * has to run before LoadEncounters, because it supplies the file path and the home world id that
 * AdoptWorld compares against. AdoptWorld only stores a world; LinkWorlds must follow once all are
 * in, since links and hop counts need the complete set. worlds_ owns the objects, and the other
 * lists and homeWorld are plain pointers into it.
 */
#include "campaign/SIM_Campaign.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GIniSection.h"

#include <algorithm>

// Defined here because the header only forward-declares SIM_CampaignEncounter, and deleting
// through unique_ptr needs the complete type.
SIM_Campaign::SIM_Campaign() = default;
SIM_Campaign::~SIM_Campaign() = default;

void SIM_Campaign::LoadMap(const std::string& path)
{
    mapFile = path;
    GIniSection config;
    config.Load(path, "config");
    mapSizeX = config.GetFloat("MapSizeX", 0.0f);
    mapSizeY = config.GetFloat("MapSizeY", 0.0f);
    name = config.GetString("Name");
    guiname = config.GetString("GUIName");
    mapTexture = config.GetString("MapTexture");
    homeWorldId = config.GetInt("Homeworld");
}

void SIM_Campaign::LoadEncounters()
{
    // Clearing worlds_ destroys the worlds, so every list of raw pointers to them is emptied along
    // with it.
    worlds_.clear();
    worldView_.clear();
    readOrder_.clear();
    links_.clear();
    homeWorld = nullptr;
    GIniSection section;
    section.Load(mapFile, "encounters");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        if (pair.value.empty())
        {
            continue;
        }
        // The map and its world files are the game's own data, never a player's: a world
        // that cannot be read is a broken install.
        if (!FileExists(pair.value))
        {
            VLT_FATAL("Failed to find encounter: " + pair.value + " (campaign map " + mapFile +
                      ")");
        }
        auto world = std::make_unique<SIM_CampaignEncounter>(this);
        if (!world->Load(pair.value) || !world->extraLoaded)
        {
            VLT_FATAL("Failed to find encounter: " + pair.value + " (campaign map " + mapFile +
                      ")");
        }
        AdoptWorld(std::move(world));
    }
    LinkWorlds();
}

// The raw pointer is taken before the move and stays valid, because the world itself never changes
// its address. The world matching homeWorldId starts as the player's, with full loyalty.
SIM_CampaignEncounter* SIM_Campaign::AdoptWorld(std::unique_ptr<SIM_CampaignEncounter> world)
{
    SIM_CampaignEncounter* raw = world.get();
    raw->campaign = this;
    if (raw->encounterId == homeWorldId)
    {
        raw->homeWorld = 1;
        raw->loyalty.value = 1.0f;
        raw->territory = TERRITORY_PLAYER;
        homeWorld = raw;
    }
    worlds_.push_back(std::move(world));
    worldView_.push_back(raw);
    readOrder_.push_back(raw);
    return raw;
}

std::vector<SIM_CampaignFacility*> SIM_Campaign::AllFacilities() const
{
    std::vector<SIM_CampaignFacility*> all;
    for (const SIM_CampaignEncounter* world : readOrder_)
    {
        for (const auto& facility : world->facilities)
        {
            all.push_back(facility.get());
        }
    }
    return all;
}

void SIM_Campaign::LinkWorlds()
{
    // Sorting moves only the owning pointers. Worlds with equal planet names keep their order, and
    // worldView_ is rebuilt to match, while readOrder_ is left alone.
    std::stable_sort(worlds_.begin(), worlds_.end(),
                     [](const auto& a, const auto& b) { return a->planetName < b->planetName; });
    worldView_.clear();
    for (const auto& world : worlds_)
    {
        worldView_.push_back(world.get());
    }
    links_.clear();
    auto lists = [](const SIM_CampaignEncounter* world, int id)
    {
        return std::find(world->wormholes.begin(), world->wormholes.end(), id) !=
               world->wormholes.end();
    };
    // A wormhole listed on one side is enough: if world 3 lists 7 and 7 lists nothing, each still
    // gets the other in its links. The AreLinked test then keeps the pair from entering links_ a
    // second time when the loop reaches the other end.
    for (SIM_CampaignEncounter* world : worldView_)
    {
        world->links.clear();
        for (SIM_CampaignEncounter* other : worldView_)
        {
            if (other != world &&
                (lists(world, other->encounterId) || lists(other, world->encounterId)))
            {
                world->links.push_back(other);
            }
        }
        for (SIM_CampaignEncounter* other : world->links)
        {
            if (!AreLinked(world, other))
            {
                links_.emplace_back(world, other);
            }
        }
    }
    for (SIM_CampaignEncounter* world : worldView_)
    {
        world->hopCounts.clear();
        for (const auto& [id, hops] : world->hopCountIds)
        {
            // The lookup searches worldView_, so it has to come after the rebuild above. An id
            // without a world is asserted and left out of hopCounts.
            SIM_CampaignEncounter* other = GetEncounterById(id);
            VLT_ASSERT(other);
            if (other)
            {
                world->hopCounts.emplace_back(other, hops);
            }
        }
    }
}

SIM_CampaignEncounter* SIM_Campaign::GetEncounterById(int encounterId) const
{
    for (SIM_CampaignEncounter* world : worldView_)
    {
        if (world->encounterId == encounterId)
        {
            return world;
        }
    }
    return nullptr;
}

// Compares the scenario name, not the planet name the list is sorted by. Null when nothing
// matches.
SIM_CampaignEncounter* SIM_Campaign::GetEncounterByName(const std::string& scenarioName) const
{
    for (SIM_CampaignEncounter* world : worldView_)
    {
        if (world->name == scenarioName)
        {
            return world;
        }
    }
    return nullptr;
}

// Direction does not matter. The answer comes from links_, so it is false for every pair until
// LinkWorlds has run.
bool SIM_Campaign::AreLinked(const SIM_CampaignEncounter* a, const SIM_CampaignEncounter* b) const
{
    for (const auto& [first, second] : links_)
    {
        if ((first == a && second == b) || (first == b && second == a))
        {
            return true;
        }
    }
    return false;
}
