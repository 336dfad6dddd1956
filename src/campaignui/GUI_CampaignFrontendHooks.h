#pragma once
#include "fleet/GUI_DesignerCampaignHooks.h"
#include "frontend/GUI_FrontendHooks.h"

// The campaign's answers to the front end: the main menu's campaign button opens the loader,
// a race selector opened by the new-campaign dialog reopens that dialog when it goes; and to
// the designer: a design that campaign ships use is saved under a new mark and not deleted,
// the campaign's ships find their designs again after a reload, and the campaign windows come
// back when the designer returns.
class GUI_CampaignFrontendHooks final : public GUI_FrontendHooks, public GUI_DesignerCampaignHooks
{
public:
    void SupplyLimitsSaved() override {}
    void CampaignRaceSelectorClosed() override;
    void OpenCampaignLoader() override;
    bool OfferRefit(const std::string& designName) override;
    std::map<std::string, std::string> CampaignDesignUsers() override;
    void DesignsReloaded() override;
    void ReturnedToCampaign() override;
    void DrawCampaignLoadingPanel() override;

    // Installs the one instance.
    static void Install();
};
