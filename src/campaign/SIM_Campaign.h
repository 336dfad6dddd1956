#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/SIM_ScenarioBase.h"

class SIM_CampaignEncounter;
class SIM_CampaignFacility;
class SIM_CampaignState;

// The star map of a campaign: its size and texture, its worlds (sorted by planet name) and
// the wormhole links between them, read from a map file and the world files it lists.
class SIM_Campaign : public SIM_ScenarioBase
{
public:
    SIM_Campaign();
    ~SIM_Campaign();
    SIM_Campaign(const SIM_Campaign&) = delete;
    SIM_Campaign& operator=(const SIM_Campaign&) = delete;

    // The campaign state that plays on this map; null for a map read on its own (the map
    // checks, the star map's pictures), whose worlds then know no campaign.
    SIM_CampaignState* Owner() const { return owner_; }
    void SetOwner(SIM_CampaignState* owner) { owner_ = owner; }

    void LoadMap(const std::string& path);
    // Reads every world file of the map; worlds that cannot be read are logged and left out.
    void LoadEncounters();

    SIM_CampaignEncounter* GetEncounterById(int encounterId) const;
    SIM_CampaignEncounter* GetEncounterByName(const std::string& scenarioName) const;
    bool AreLinked(const SIM_CampaignEncounter* a, const SIM_CampaignEncounter* b) const;

    const std::vector<SIM_CampaignEncounter*>& Worlds() const { return worldView_; }
    // Every facility of the map in the order it was made: the worlds as the map file lists
    // them (not sorted by name), each world's facilities as its file lists them.
    std::vector<SIM_CampaignFacility*> AllFacilities() const;
    const std::vector<std::pair<SIM_CampaignEncounter*, SIM_CampaignEncounter*>>& Links() const
    {
        return links_;
    }
    // Adds a world made in code (the benchmark's generated map); LinkWorlds then joins them.
    SIM_CampaignEncounter* AdoptWorld(std::unique_ptr<SIM_CampaignEncounter> world);
    // Sorts the worlds, builds the links and resolves the hop counts.
    void LinkWorlds();

    std::string mapFile;
    float mapSizeX = 0.0f;
    float mapSizeY = 0.0f;
    int homeWorldId = 0;
    SIM_CampaignEncounter* homeWorld = nullptr;
    std::string mapTexture;

private:
    SIM_CampaignState* owner_ = nullptr;
    std::vector<std::unique_ptr<SIM_CampaignEncounter>> worlds_;
    std::vector<SIM_CampaignEncounter*> worldView_;
    // The worlds in the order they were read (or adopted).
    std::vector<SIM_CampaignEncounter*> readOrder_;
    std::vector<std::pair<SIM_CampaignEncounter*, SIM_CampaignEncounter*>> links_;
};
