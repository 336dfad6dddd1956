#pragma once
#include "campaignui/GUI_CampaignManagerDialog.h"
#include "gui/GUI_OneOpen.h"

// The player's academies and the crew each trains a turn. A click on a row flies the star map
// there.
class GUI_RecruitmentManager : public GUI_CampaignManagerDialog,
                               public GUI_OneOpen<GUI_RecruitmentManager>
{
public:
    static constexpr const char* kElementName = "CAMPAIGN_RECRUIT_MANAGER";

    explicit GUI_RecruitmentManager(SIM_CampaignState& campaign);
    ~GUI_RecruitmentManager() override;
    // Closes the open one, or opens one where the player last left it.
    static void Toggle(SIM_CampaignState& campaign);
};
