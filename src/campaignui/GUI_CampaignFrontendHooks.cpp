#include "campaignui/GUI_CampaignFrontendHooks.h"

#include "campaignui/GUI_CampaignLoadScreen.h"
#include "campaignui/GUI_CampaignLoader.h"
#include "campaignui/GUI_CampaignRefit.h"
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

void GUI_CampaignFrontendHooks::Install()
{
    static GUI_CampaignFrontendHooks hooks;
    FrontendHooks().Install(&hooks);
    DesignSaveHooks().Install(&hooks);
}
