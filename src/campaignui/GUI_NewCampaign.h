#pragma once
#include <array>
#include <string>

#include "engine/CTexturedSprite.h"
#include "engine/GUI_BaseElement.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_ShinyDialog.h"
#include "gui/GUI_TextBatch.h"

class GUI_ButtonText;
class GUI_CampaignMapChooser;
class GUI_CheckButton;
class GUI_TextEditWindow;

// Starting a new campaign: the chosen race with a button to change it, the three difficulty
// rows, the campaign's name and the map chooser. CREATE NEW makes the campaign and enters it,
// asking first when a campaign of that name exists.
class GUI_NewCampaign : public GUI_ShinyDialog, public GUI_OneOpen<GUI_NewCampaign>
{
public:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 410;
    static constexpr unsigned kMaxNameLength = 32;

    GUI_NewCampaign();
    ~GUI_NewCampaign() override;

    // Replaces an open dialog with a new one.
    static GUI_NewCampaign* Open();

    void Draw() override;
    // Unchecks every row, then checks the row of the campaign difficulty level.
    void RefreshDifficultyChecks();

    GUI_TextEditWindow* nameField = nullptr;
    GUI_ButtonText* createButton = nullptr;
    GUI_ButtonText* changeRaceButton = nullptr;
    GUI_CampaignMapChooser* mapChooser = nullptr;
    std::array<GUI_CheckButton*, 3> difficultyChecks{};
    GUIRect racePanel;
    std::array<GUIRect, 3> difficultyRows{};

private:
    GUI_TextBatch textBatch_;
    CTexturedSprite raceLogo_;
    std::string currentRaceLabel_;
    std::string raceName_;
    std::array<std::string, 3> difficultyNames_;
    std::array<std::string, 3> difficultyTexts_;
    std::string nameLabel_;
};

void OnStartNewCampaignClicked(intptr_t);
void OnOverwriteCampaignConfirmed(intptr_t);
void OnDifficultyChecked(intptr_t row);
void OnChangeRaceClicked(intptr_t);
