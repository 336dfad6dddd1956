#pragma once
#include "fleet/GUI_DesignSaveHooks.h"
#include "frontend/GUI_FrontendHooks.h"

// The campaign's answers to the front end: the main menu's campaign button opens the loader,
// a race selector opened by the new-campaign dialog reopens that dialog when it goes, and the
// designer saves a design that campaign ships use under a new mark.
class GUI_CampaignFrontendHooks final : public GUI_FrontendHooks, public GUI_DesignSaveHooks
{
public:
    void SupplyLimitsSaved() override {}
    void CampaignRaceSelectorClosed() override;
    void OpenCampaignLoader() override;
    bool OfferRefit(const std::string& designName) override;
    void DrawCampaignLoadingPanel() override;

    // Installs the one instance.
    static void Install();
};
