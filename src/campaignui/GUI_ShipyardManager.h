#pragma once
#include "campaignui/GUI_CampaignManagerDialog.h"
#include "gui/GUI_OneOpen.h"

// The player's shipyards and what each can build a turn. A click on a row flies the star map there.
class GUI_ShipyardManager : public GUI_CampaignManagerDialog,
                            public GUI_OneOpen<GUI_ShipyardManager>
{
public:
    static constexpr const char* kElementName = "CAMPAIGN_SHIPYARD_MANAGER";

    explicit GUI_ShipyardManager(SIM_CampaignState& campaign);
    ~GUI_ShipyardManager() override;
    // Closes the open one, or opens one where the player last left it.
    static void Toggle(SIM_CampaignState& campaign);
};
