#pragma once
#include <map>
#include <string>

#include "engine/GHook.h"

// What the ship designer asks of the campaign. Before a save: whether campaign ships use the
// design's name (the campaign then saves it under a new mark itself). Before a delete: which
// campaign's ships use a design. When entered from the campaign: that every design was loaded
// anew, and that the campaign is shown again. The null answer (no campaign interface) takes
// no save over, knows no campaign and has nothing to relink or reopen.
class GUI_DesignerCampaignHooks
{
public:
    virtual ~GUI_DesignerCampaignHooks() = default;
    // True when the save was taken over (the designer opens no save dialog of its own).
    virtual bool OfferRefit(const std::string& designName) = 0;
    // Design name to the name of a campaign whose ships use it.
    virtual std::map<std::string, std::string> CampaignDesignUsers() = 0;
    // The designs were released and loaded again: campaign ships find theirs anew.
    virtual void DesignsReloaded() = 0;
    // The designer went back to the campaign: the windows open when it left come back.
    virtual void ReturnedToCampaign() = 0;
};

GHook<GUI_DesignerCampaignHooks>& DesignerCampaignHooks();
