/*
 * Keeps one open split question and carries out its yes. Ask stores the fleet and world ids in a
 * single shared Pending, and a later Ask overwrites them; OnYes takes them back, records the
 * answer in the options and moves the fleet if its state still allows it.
 */
#include "campaignui/GUI_FleetSplitQuestion.h"

#include "app/SIM_Options.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_FleetMoveTexts.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "gui/GUI_ConfirmDialog.h"

namespace
{
// Ids rather than pointers: the fleet may be merged or lost while the question is open.
struct Pending
{
    int fleetId = -1;
    int worldId = -1;
};

Pending& ThePending()
{
    static Pending pending;
    return pending;
}
} // namespace

bool GUI_FleetSplitQuestion::Answered()
{
    // An option that does not exist yet counts as not answered.
    SIM_Options::Variable* answered = GetOptions().FindVariable(kOptionName);
    return answered != nullptr && answered->value != 0.0f;
}

void GUI_FleetSplitQuestion::Ask(const SIM_CampaignFleet& fleet, const SIM_CampaignEncounter& world)
{
    ThePending() = {fleet.fleetId, world.encounterId};
    ShowConfirmDialog("CAMPAIGN_SPLIT_TITLE", GUI_FleetMoveTexts::SplitQuestion(fleet, world),
                      &GUI_FleetSplitQuestion::OnYes, false);
}

void GUI_FleetSplitQuestion::OnYes(intptr_t)
{
    // Copied and cleared first, so the ids serve for one yes only.
    const Pending pending = ThePending();
    ThePending() = {};
    SIM_Options& options = GetOptions();
    // The answer is saved before the checks below, so it stays recorded even if the move falls
    // through.
    options.AddIfMissing(kOptionName, 0.0f);
    options.SetVariable(kOptionName, 1.0f);
    options.Save();
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    SIM_CampaignFleet* fleet =
        map != nullptr ? map->Campaign().progress.FindFleetById(pending.fleetId) : nullptr;
    // The fleet may have changed since the question was opened, so its right to move is tested
    // again.
    if (fleet == nullptr || fleet->HasMovedShip() || fleet->committed || map == nullptr ||
        map->campaign == nullptr)
        return;
    SIM_CampaignEncounter* world = map->campaign->GetEncounterById(pending.worldId);
    GUI_Encounter* window = GUI_Encounter::WindowOf(world);
    if (world == nullptr || window == nullptr || fleet->location == nullptr ||
        !(fleet->location == world || fleet->location->IsLinkedTo(world)))
        return;
    if (window->TakeFleet(fleet))
    {
        GUI_CampaignFleetDetails::RefreshAll();
        GUI_PlayerFleetIcon::InvalidateAll();
    }
}
