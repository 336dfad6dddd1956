#pragma once
#include "tutorial/GUI_Tutorial.h"

// The campaign's answer to the tutorial: a cancelled step puts out the wormhole pulse that
// its script may have lit.
class GUI_CampaignTutorialHooks final : public GUI_Tutorial::CampaignHooks
{
public:
    void WormholesOff() override;

    // Installs the one instance.
    static void Install();
};
