/*
 * Registers one shared object through which the campaign's tutorial can switch the wormhole
 * highlight off.
 */
#include "campaignui/GUI_CampaignTutorialHooks.h"

#include "campaignui/GUI_CampaignWormhole.h"

void GUI_CampaignTutorialHooks::WormholesOff()
{
    GUI_CampaignWormhole::SetHighlight(false);
}

void GUI_CampaignTutorialHooks::Install()
{
    static GUI_CampaignTutorialHooks hooks;
    GUI_Tutorial::Campaign().Install(&hooks);
}
