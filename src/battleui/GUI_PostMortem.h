#pragma once
#include <string>

#include "battle/SIM_BattleState.h"
#include "battleui/GUI_BattleEndDialog.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_PostMortemMessage;
class SIM_Battle;

// The end-of-battle dialog of a skirmish, a tutorial or an online challenge: won or lost,
// the race's line, the honour earned, and the way out (statistics, the unlock shop after a
// win, else the deployment screen). For an online challenge it also offers a rating and a
// retaliation. Modal; at most one, reached through Live().
class GUI_PostMortem : public GUI_BattleEndDialog<GUI_PostMortem>,
                       public GUI_OneOpen<GUI_PostMortem>
{
public:
    explicit GUI_PostMortem(SIM_Battle& battle);
    ~GUI_PostMortem() override;

    // Deletes an open post-mortem and opens one for the ended battle.
    static GUI_PostMortem* Create(SIM_Battle& battle);

    void Draw() override;

    static void OnQuit(intptr_t);
    static void OnRateChallenge(intptr_t);
    static void OnRetaliate(intptr_t);

    // The mode the quit button leads to.
    static int QuitMode(bool victory, bool onlineChallenge);

    GUI_ButtonText* quitButton = nullptr;
    GUI_ButtonText* viewStatsButton = nullptr;
    GUI_ButtonText* rateButton = nullptr;
    GUI_ButtonText* retaliateButton = nullptr;
    // Online challenges only: a line to the challenge's author.
    GUI_PostMortemMessage* messageBox = nullptr;
    std::string titleKey;
    std::string quitKey;
    std::string message;
    std::string unlockedCaption;
    std::string scoreText;
    CTexturedSprite lockedIcon;
    bool victory = false;
    bool rated = false;
    bool retaliated = false;
    bool onlineChallenge = false;
    std::string challengeId;
};
