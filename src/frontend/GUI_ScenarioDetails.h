#pragma once
#include <array>
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_ScenarioAchievements;
class GUI_ScrollingScreenshot;
class SIM_Scenario;

// The chosen scenario beside the chooser's list: its limits, enemy race and size, a panning
// picture, the award badges (or the survival high scores), buttons for its anomalies and
// supply limits, and FIGHT into deployment. It is no dialog for Escape: the chooser keeps
// it open the whole time.
class GUI_ScenarioDetails : public GUI_Dialog, public GUI_OneOpen<GUI_ScenarioDetails>
{
public:
    static constexpr int kRowCount = 4;

    explicit GUI_ScenarioDetails(const GUIRect& chooserPanel);

    void Draw() override;
    bool IsDialog() override { return false; }

    void SetScenario(SIM_Scenario* shown);

    std::array<std::string, kRowCount> labels;
    std::array<std::string, kRowCount> values;
    SIM_Scenario* scenario = nullptr;
    GUI_ButtonText* fightButton = nullptr;
    GUI_ButtonText* anomaliesButton = nullptr;
    GUI_ButtonText* supplyLimitsButton = nullptr;
    GUI_ButtonText* highScoresButton = nullptr;
    GUI_ScenarioAchievements* awards = nullptr;
    GUI_ScrollingScreenshot* picture = nullptr;
    std::array<GUIRect, kRowCount> rows{};

private:
    void DeleteButton(GUI_ButtonText*& button);
    void Layout();
};

// Replaces the open details with new ones showing the first scenario; null when no
// scenario is registered.
GUI_ScenarioDetails* OpenScenarioDetails();
