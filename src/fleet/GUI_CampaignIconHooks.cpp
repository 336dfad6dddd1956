/*
 * Holds the one shared campaign icon hook, which starts with the do-nothing null.
 */
#include "fleet/GUI_CampaignIconHooks.h"

GHook<GUI_CampaignIconHooks>& CampaignIconHooks()
{
    static GUI_NullCampaignIconHooks null;
    static GHook<GUI_CampaignIconHooks> hook("CampaignIconHooks", null);
    return hook;
}
