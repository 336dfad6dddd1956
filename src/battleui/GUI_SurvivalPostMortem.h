#pragma once
#include <string>

#include "battleui/GUI_BattleEndDialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class SIM_Battle;

// The end of a survival battle: on to the statistics, or post the score online and go to
// the deployment screen with the score table. The close button leaves the player on the
// ended battle. Modal; at most one.
class GUI_SurvivalPostMortem : public GUI_BattleEndDialog<GUI_SurvivalPostMortem>,
                               public GUI_OneOpen<GUI_SurvivalPostMortem>
{
public:
    explicit GUI_SurvivalPostMortem(SIM_Battle& battle);
    ~GUI_SurvivalPostMortem() override;

    static GUI_SurvivalPostMortem* Create(SIM_Battle& battle);

    void Draw() override;

    static void OnPostOnline(intptr_t);

    GUI_ButtonText* viewStatsButton = nullptr;
    GUI_ButtonText* postOnlineButton = nullptr;
    std::string text;
    int score = 0;
    std::string scenarioName;
};
