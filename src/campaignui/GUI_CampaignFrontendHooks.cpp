/*
 * Passes calls from the front end and the designer on to the campaign window, screen or state that
 * answers them. One object implements both interfaces, and Install registers it with both hooks.
 */
#include "campaignui/GUI_CampaignFrontendHooks.h"

#include "campaign/SIM_CampaignDesignNames.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignLoadScreen.h"
#include "campaignui/GUI_CampaignLoader.h"
#include "campaignui/GUI_CampaignRefit.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_NewCampaign.h"

void GUI_CampaignFrontendHooks::CampaignRaceSelectorClosed()
{
    GUI_NewCampaign::Open();
}

void GUI_CampaignFrontendHooks::OpenCampaignLoader()
{
    GUI_CampaignLoader::OpenFromMainMenu();
}

void GUI_CampaignFrontendHooks::DrawCampaignLoadingPanel()
{
    GetCampaignLoadScreen().Draw();
}

bool GUI_CampaignFrontendHooks::OfferRefit(const std::string& designName)
{
    return GUI_CampaignRefit::Open(designName);
}

std::map<std::string, std::string> GUI_CampaignFrontendHooks::CampaignDesignUsers()
{
    // Takes the saves folder and the progress in memory together, so the running campaign is
    // considered as well as those on disk.
    return CollectCampaignDesignUsers(SIM_CampaignProgress::CampaignsFolder(),
                                      GetCampaignScreen().State().progress);
}

void GUI_CampaignFrontendHooks::DesignsReloaded()
{
    GetCampaignScreen().RefreshShipDesigns();
}

void GUI_CampaignFrontendHooks::ReturnedToCampaign()
{
    GetCampaignUIMemory().Load(GetCampaignScreen().State());
}

void GUI_CampaignFrontendHooks::Install()
{
    // A function static lives until the program exits, so the address given to both hooks stays
    // valid, and a repeated Install hands over the same object.
    static GUI_CampaignFrontendHooks hooks;
    FrontendHooks().Install(&hooks);
    DesignerCampaignHooks().Install(&hooks);
}
