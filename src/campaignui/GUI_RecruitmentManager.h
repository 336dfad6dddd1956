#pragma once
#include "campaignui/GUI_CampaignManagerDialog.h"

// The player's academies and the crew each trains a turn. A click on a row flies the star map
// there.
class GUI_RecruitmentManager : public GUI_CampaignManagerDialog
{
public:
    static constexpr const char* kElementName = "CAMPAIGN_RECRUIT_MANAGER";

    explicit GUI_RecruitmentManager(SIM_CampaignState& campaign);
    ~GUI_RecruitmentManager() override;
    // Closes the open one, or opens one where the player last left it.
    static void Toggle(SIM_CampaignState& campaign);

    static GUI_RecruitmentManager* instance;
};
