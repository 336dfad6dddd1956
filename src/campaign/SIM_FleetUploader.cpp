/*
 * Offers a damaged or whole fleet for upload as an online challenge, running the local checks
 * before anything is written or sent. UploadIfDue needs a stored user name, an hour since the last
 * attempt, ships of the campaign's race and a band not yet used; it then writes the fleet file,
 * obtains an id, posts the file and registers the challenge. The attempt time lives in the
 * uploader, while the used bands are flags on the fleet itself.
 */
#include "campaign/SIM_FleetUploader.h"

#include "battle/SIM_DeployedFleet.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/OnlineId.h"

#include <chrono>

// Ships whose design or hull is not found add neither cost nor class. The cost is summed as a
// float and truncated once at the end, so three ships at 10.5 give 31, not 30.
SIM_CampaignFleetMakeup SIM_FleetUploader::MakeupOf(const SIM_DeployedFleet& deployed,
                                                    const std::string& race)
{
    SIM_CampaignFleetMakeup makeup;
    makeup.race = race;
    float cost = 0.0f;
    for (const SIM_DeployedShip* ship : deployed.Ships())
    {
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship->design);
        if (!design || !design->hull)
        {
            continue;
        }
        cost += design->cost * static_cast<float>(ship->quantity);
        makeup.hasFighters =
            makeup.hasFighters || design->hull->GetClass() == SIM_ShipClass::FIGHTER;
        makeup.hasCruisers =
            makeup.hasCruisers || design->hull->GetClass() == SIM_ShipClass::CRUISER;
    }
    makeup.cost = static_cast<int>(cost);
    return makeup;
}

// The tests climb from the lowest limit, so the first match is the tightest band: 0.5 gives the
// fifty band, 0.6 the seventy-five band and 0.9 gives -1.
int SIM_FleetUploader::GetBand(float ratio)
{
    if (ratio >= 1.0f)
    {
        return SIM_CampaignFleet::BAND_ONEHUNDRED;
    }
    if (ratio <= 0.25f)
    {
        return SIM_CampaignFleet::BAND_TWENTYFIVE;
    }
    if (ratio <= 0.5f)
    {
        return SIM_CampaignFleet::BAND_FIFTY;
    }
    if (ratio <= 0.75f)
    {
        return SIM_CampaignFleet::BAND_SEVENTYFIVE;
    }
    return -1;
}

bool SIM_FleetUploader::UploadIfDue(SIM_CampaignFleet& fleet, SIM_DeployedFleet& deployed)
{
    SIM_CampaignOnline& online = CampaignOnlineHook().Get();
    const std::string userName = online.ReadUserName();
    if (userName.empty())
    {
        return false; // not gone online: nothing leaves the machine
    }
    const double now = clock ? clock()
                             : std::chrono::duration<double, std::milli>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count();
    // A negative lastUpload means no attempt yet. The division turns milliseconds into minutes, so
    // 3,600,000 ms is the first difference that passes.
    if (lastUpload >= 0.0 && (now - lastUpload) / 60000.0 < 60.0)
    {
        return false;
    }
    // Only a fleet of its campaign's own race goes out.
    const std::string& race = fleet.Owner().progress.race;
    for (const SIM_CampaignShip* ship : fleet.ships)
    {
        if (!ship->design || !ship->design->hull || ship->design->hull->GetRaceName() != race)
        {
            return false;
        }
    }
    // Guards the division below; written as a negation, it also turns away a NaN cost.
    if (!(fleet.totalCost > 0.0f))
    {
        return false;
    }
    const int band = GetBand(fleet.inServiceValue / fleet.totalCost);
    // The -1 test must come first, because the band is used as an index.
    if (band < 0 || fleet.uploadFlags[static_cast<std::size_t>(band)])
    {
        return false;
    }
    fleet.Owner().debugLog.Log("Begin Uploading fleet...\n");
    // Stamped before the attempt, so a failed one also waits the full hour.
    lastUpload = now;
    // The fleet's world is the scenario the challenge is fought on.
    const std::string path =
        fleet.location ? online.WriteFleetFile(*fleet.location, deployed, userName) : "";
    std::string challengeId;
    if (path.empty() || !online.GetNewCampaignChallengeId(challengeId) || !IsOnlineId(challengeId))
    {
        // Tried again at the next due time; the campaign goes on.
        fleet.Owner().debugLog.Log("Failed to upload fleet as challenge");
        return false;
    }
    bool tooLarge = false;
    if (!online.PostChallenge(path, challengeId, tooLarge))
    {
        // Nothing reached the server: no challenge is registered for it, and the band stays
        // open for the next due time.
        fleet.Owner().debugLog.Log(tooLarge ? "Fleet not uploaded, too large for the server"
                                            : "Fleet not uploaded, the server did not take it");
        return false;
    }
    // Registered and flagged only after the post succeeded, so this band of the fleet is not sent
    // twice.
    online.AddCampaignChallenge(challengeId, MakeupOf(deployed, race));
    fleet.uploadFlags[static_cast<std::size_t>(band)] = true;
    fleet.Owner().debugLog.Log("...Finished Uploading fleet\n");
    return true;
}
