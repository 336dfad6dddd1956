#pragma once
#include "tutorial/GUI_Tutorial.h"

class GUI_BattleGUI;

// What the tutorial asks of the battle screen: a step's window pauses the battle and its
// OK resumes it; a scrambled ship is brought into view.
class GUI_BattleTutorialHooks final : public GUI_Tutorial::BattleHooks
{
public:
    explicit GUI_BattleTutorialHooks(GUI_BattleGUI& screen) : screen_(screen) {}

    bool BattleIsPaused() override;
    void PauseBattle() override;
    void ResumeBattle() override;
    void CentreBattleCamera(float x, float y) override;

private:
    GUI_BattleGUI& screen_;
};
