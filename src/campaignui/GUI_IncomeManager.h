#pragma once
#include "campaignui/GUI_CampaignManagerDialog.h"
#include "gui/GUI_OneOpen.h"

// The player's factories and the cash each yields a turn. A click on a row flies the star map
// there.
class GUI_IncomeManager : public GUI_CampaignManagerDialog, public GUI_OneOpen<GUI_IncomeManager>
{
public:
    static constexpr const char* kElementName = "CAMPAIGN_INCOME_MANAGER";

    explicit GUI_IncomeManager(SIM_CampaignState& campaign);
    ~GUI_IncomeManager() override;
    // Closes the open one, or opens one where the player last left it.
    static void Toggle(SIM_CampaignState& campaign);
};
