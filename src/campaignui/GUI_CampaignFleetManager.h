#pragma once
#include "campaignui/GUI_CampaignManagerDialog.h"
#include "gui/GUI_OneOpen.h"

// Every player fleet with ships, one row each, its flagship's hull as a flat silhouette. A
// click on a row flies the star map to the fleet. Rebuilt whenever fleets appear, change or go.
class GUI_CampaignFleetManager : public GUI_CampaignManagerDialog,
                                 public GUI_OneOpen<GUI_CampaignFleetManager>
{
public:
    static constexpr const char* kElementName = "CAMPAIGN_FLEET_MANAGER";

    explicit GUI_CampaignFleetManager(SIM_CampaignState& campaign);
    ~GUI_CampaignFleetManager() override;
    bool FlatIcons() const override { return true; }

    // Closes the open one, or opens one where the player last left it.
    static void Toggle(SIM_CampaignState& campaign);
    // The rows built again from the fleets of the moment; nothing when closed.
    static void Refresh();
    void ClearStrips();
    void BuildStrips();
    // Sized to the rows shown (room for one when there is none), where it stands.
    void UpdateLayout();
};
