#include "campaignui/GUI_Campaign.h"

GUI_Campaign& GetCampaignScreen()
{
    static GUI_Campaign mode;
    return mode;
}
