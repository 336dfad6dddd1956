/*
 * Passes the tutorial's pause, resume and camera requests to the battle screen and map; resuming
 * is a toggle, so it needs a paused battle.
 */
#include "battleui/GUI_BattleTutorialHooks.h"

#include "battleui/GUI_BattleGUI.h"
#include "render/GUI_Map.h"

bool GUI_BattleTutorialHooks::BattleIsPaused()
{
    return screen_.paused;
}

void GUI_BattleTutorialHooks::PauseBattle()
{
    screen_.OnPauseButton(0);
}

void GUI_BattleTutorialHooks::ResumeBattle()
{
    screen_.TogglePause();
}

void GUI_BattleTutorialHooks::CentreBattleCamera(float x, float y)
{
    GetBattleMap().CentreOn(x, y);
}
