/*
 * Keeps the campaign's AI fleets in a list searched by world number, aiming at one fleet per
 * world. AddFleetFromChallenge and Adopt clear the world's entry before they append the new fleet;
 * ClearEntry takes a fleet out, and PruneOldFleets drops those past their age. The list owns its
 * fleets, so a pointer handed out stays good while the list grows, but ends with its fleet. Each
 * fleet taken in gets the campaign's log, because its destructor writes there.
 */
#include "campaign/SIM_CampaignEnemiesDB.h"

#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/ErrorFunctions.h"
#include "engine/GFileList.h"
#include "engine/TextFunctions.h"

#include <algorithm>

SIM_CampaignEnemyFleet* SIM_CampaignEnemiesDB::GetFleetByLocation(int world) const
{
    owner_.debugLog.Log(FormatText("GetFleetByLocation at %d", world));
    for (const auto& fleet : fleets)
    {
        if (fleet->world == world)
        {
            VLT_ASSERT(!fleet->ships.empty());
            owner_.debugLog.Log("Fleet found");
            return fleet.get();
        }
    }
    owner_.debugLog.Log("No fleet found");
    return nullptr;
}

std::unique_ptr<SIM_CampaignEnemyFleet> SIM_CampaignEnemiesDB::ClearEntry(int world)
{
    owner_.debugLog.Log(FormatText("Clearing enemies database entry for encounter %d", world));
    for (auto it = fleets.begin(); it != fleets.end(); ++it)
    {
        if ((*it)->world == world)
        {
            // Ownership moves out before the erase, which would otherwise delete the fleet. A
            // caller that ignores the result deletes the fleet at the end of that statement.
            std::unique_ptr<SIM_CampaignEnemyFleet> fleet = std::move(*it);
            fleets.erase(it);
            owner_.debugLog.Log("fleet entry removed from database");
            return fleet;
        }
    }
    return nullptr;
}

// The fleet must not be null. Each ClearEntry call removes one match, so the loop ends at the
// first null even if several entries named this world.
SIM_CampaignEnemyFleet* SIM_CampaignEnemiesDB::Adopt(std::unique_ptr<SIM_CampaignEnemyFleet> fleet)
{
    // One world, one fleet: the newer one holds it.
    while (ClearEntry(fleet->world))
    {
    }
    fleet->campaignLog = &owner_.debugLog;
    fleets.push_back(std::move(fleet));
    return fleets.back().get();
}

SIM_CampaignEnemyFleet* SIM_CampaignEnemiesDB::AddFleetFromChallenge(int world,
                                                                     const std::string& challengeId,
                                                                     const SIM_DeployedFleet& fleet,
                                                                     int turn)
{
    // The old fleet of the world is handed back and deleted here.
    ClearEntry(world);
    auto added = std::make_unique<SIM_CampaignEnemyFleet>();
    added->challengeId = challengeId;
    added->world = world;
    added->FillFromDeployment(fleet);
    added->creationTurn = turn;
    added->campaignLog = &owner_.debugLog;
    fleets.push_back(std::move(added));
    owner_.debugLog.Log(
        FormatText("Adding new fleet from vlt %s to %d", challengeId.c_str(), world));
    return fleets.back().get();
}

void SIM_CampaignEnemiesDB::UpdateTurn(const SIM_CampaignState& state)
{
    for (const auto& fleet : fleets)
    {
        fleet->RepairTurn(state);
    }
}

void SIM_CampaignEnemiesDB::PruneOldFleets(int turn)
{
    // A fleet made exactly at the cutoff stays: with a limit of 10 in turn 30 the cutoff is 20, so
    // creation turn 19 goes and 20 is kept.
    const int cutoff = turn - GetCampaignOptions().GetInt("aifleet_replacement_limit");
    // Checked first so that the log line below appears just when something is pruned.
    const bool any = std::any_of(fleets.begin(), fleets.end(),
                                 [&](const auto& f) { return f->creationTurn < cutoff; });
    if (!any)
    {
        return;
    }
    owner_.debugLog.Log("Pruning old AI fleets");
    fleets.erase(std::remove_if(fleets.begin(), fleets.end(),
                                [&](const auto& f) { return f->creationTurn < cutoff; }),
                 fleets.end());
}

std::map<std::string, std::string> SIM_CampaignEnemiesDB::SaveFiles() const
{
    std::map<std::string, std::string> files;
    for (const auto& fleet : fleets)
    {
        // The name is built from the world number, so two fleets of one world would end up as one
        // file, the later in the list.
        files[fleet->FileName()] = fleet->SaveText();
    }
    return files;
}

bool SIM_CampaignEnemiesDB::Load(const std::string& campaignFolder)
{
    fleets.clear();
    GFileList files;
    files.FindFiles(campaignFolder + "/enemyfleets/*.ini");
    bool whole = true;
    for (const std::string& path : files.Names())
    {
        auto fleet = std::make_unique<SIM_CampaignEnemyFleet>();
        // Set before reading, so that the deletion of a refused fleet is logged too.
        fleet->campaignLog = &owner_.debugLog;
        if (!fleet->Load(path))
        {
            whole = false;
            continue;
        }
        // The world comes from the file's contents, not its name; if two files give the same
        // world, the one read later replaces the earlier.
        Adopt(std::move(fleet));
    }
    return whole;
}
