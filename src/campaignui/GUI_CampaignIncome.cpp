#include "campaignui/GUI_CampaignIncome.h"

#include "campaignui/GUI_Campaign.h"

GUI_CampaignIncome::GUI_CampaignIncome()
    : GUI_CampaignCounter("CAMPAIGN_INCOME", "CAMPAIGN_INCOME_TOOLTIP")
{
    SetValue(static_cast<int>(GetPlayerCashPerTurn()));
}
