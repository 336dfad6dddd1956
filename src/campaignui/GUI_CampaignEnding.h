#pragma once
#include <string>

#include "gui/GUI_Callback.h"
#include "gui/GUI_Dialog.h"

class GUI_ButtonText;
class GUI_CampaignStats;
class SIM_CampaignState;

// What the victory and defeat dialogs share: a message over the campaign's statistics, a short
// tune in place of the music, and one button that leaves the campaign. Their texts, tune and
// panel position are all that differ.
class GUI_CampaignEnding : public GUI_Dialog
{
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 400;

    struct Look
    {
        const char* titleKey;
        const char* messageKey;
        const char* buttonKey;
        const char* tooltipKey;
        const char* tune;
        int statsTop; // below the client top
        GUI_Callback onContinue;
    };

    // Shows the statistics of the campaign that ended.
    GUI_CampaignEnding(const SIM_CampaignState& campaign, const Look& look);

    // The step both buttons end with: the campaign's layout saved, the main menu.
    static void LeaveCampaign();

    void Draw() override;
    // Escape does what the button does: the campaign is over either way.
    bool CloseByEscape() override;

    GUI_CampaignStats* stats = nullptr;
    GUIRect messageBox;
    std::string message;
    GUI_ButtonText* continueButton = nullptr;

private:
    GUI_Callback onContinue_ = nullptr;
};
