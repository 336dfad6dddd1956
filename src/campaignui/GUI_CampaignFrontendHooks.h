#pragma once
#include "frontend/GUI_FrontendHooks.h"

// The campaign's answers to the front end: the main menu's campaign button opens the loader,
// and a race selector opened by the new-campaign dialog reopens that dialog when it goes.
class GUI_CampaignFrontendHooks final : public GUI_FrontendHooks
{
public:
    void SelectShipsUsing(const std::string&) override {}
    void SupplyLimitsSaved() override {}
    void CampaignRaceSelectorClosed() override;
    void OpenCampaignLoader() override;

    // Installs the one instance.
    static void Install();
};
