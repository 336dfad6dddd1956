#pragma once
#include "campaignui/GUI_CampaignManagerDialog.h"

// The player's shipyards and what each can build a turn. A click on a row flies the star map there.
class GUI_ShipyardManager : public GUI_CampaignManagerDialog
{
public:
    static constexpr const char* kElementName = "CAMPAIGN_SHIPYARD_MANAGER";

    explicit GUI_ShipyardManager(SIM_CampaignState& campaign);
    ~GUI_ShipyardManager() override;
    // Closes the open one, or opens one where the player last left it.
    static void Toggle(SIM_CampaignState& campaign);

    static GUI_ShipyardManager* instance;
};
