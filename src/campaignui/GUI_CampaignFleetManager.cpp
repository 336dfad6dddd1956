/*
 * Lists the campaign's fleets as rows and fits the window's height to them. The constructor and
 * Refresh share one order: build the rows, lay them out, then size the window. Refresh does this
 * in place on the open window, after removing the old rows.
 */
#include "campaignui/GUI_CampaignFleetManager.h"

#include <algorithm>
#include <memory>

#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignFleetManagerStrip.h"

GUI_CampaignFleetManager::GUI_CampaignFleetManager(SIM_CampaignState& campaign)
    : GUI_CampaignManagerDialog(campaign, kElementName)
{
    SetRect(0.0f, 0.0f, static_cast<float>(kWidth), 500.0f);
    UpdateClientRect();
    PlaceScroller();
    BuildStrips();
    LayoutManagerStrips(*this);
    UpdateLayout();
    draggable = true;
    SetTitle("CAMPAIGN_FLEET_MANAGER_TITLE");
    SetName(kElementName);
}

GUI_CampaignFleetManager::~GUI_CampaignFleetManager() = default;

void GUI_CampaignFleetManager::Toggle(SIM_CampaignState& campaign)
{
    if (GUI_CampaignFleetManager* manager = GUI_OneOpen::Toggle(campaign))
        manager->PlaceOnOpening();
}

void GUI_CampaignFleetManager::Refresh()
{
    GUI_CampaignFleetManager* manager = Live();
    if (manager == nullptr)
        return;
    // BuildStrips overwrites the strips list, so the old rows must be deleted first or their
    // pointers would be lost while the child windows remain.
    manager->ClearStrips();
    manager->BuildStrips();
    LayoutManagerStrips(*manager);
    manager->UpdateLayout();
    // Grown by a fleet, it may now reach over a manager below it.
    manager->StepAside();
}

void GUI_CampaignFleetManager::ClearStrips()
{
    DeleteWindowRows(strips);
}

void GUI_CampaignFleetManager::BuildStrips()
{
    std::vector<GUI_CampaignFleetManagerStrip*> rows;
    for (const auto& fleet : Campaign().progress.fleets)
    {
        // A fleet without ships has no flagship, which the row's constructor asserts.
        if (!fleet->ships.empty())
            rows.push_back(MakeChildWindow<GUI_CampaignFleetManagerStrip>(*fleet));
    }
    // Stable, so fleets with the same hull sprite keep their order in the campaign's fleet list.
    std::stable_sort(rows.begin(), rows.end(), GUI_CampaignFleetManagerStrip::LessByHullSprite);
    strips.assign(rows.begin(), rows.end());
}

void GUI_CampaignFleetManager::UpdateLayout()
{
    // Each row takes 50 units: three rows give the borders plus 150, and none gives the borders
    // plus 50. The top left corner stays where it is.
    const float h = topBorder + bottomBorder + 50.0f * static_cast<float>(std::max(shown, 1));
    SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
            static_cast<float>(rect.left + kWidth), static_cast<float>(rect.top) + h);
    UpdateClientRect();
    PlaceScroller();
}
