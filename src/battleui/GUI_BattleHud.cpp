#include "battleui/GUI_BattleHud.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battleui/GUI_MiniMap.h"
#include "battleui/GUI_PostMortem.h"
#include "battleui/GUI_Score.h"
#include "battleui/GUI_SurvivalPostMortem.h"
#include "battleui/GUI_TopStrip.h"
#include "data/SIM_Scenario.h"
#include "gui/GUI_WindowManager.h"

void GUI_BattleHud::Open(SIM_Battle& battle)
{
    GUI_MiniMap::Create(battle);
    GUI_TopStrip::Create();
    GetScore().Reset(battle);
}

void GUI_BattleHud::CloseBattleWindows()
{
    GUI_WindowManager& manager = GetWindowManager();
    if (GUI_TopStrip* strip = GUI_TopStrip::Instance())
    {
        manager.DeleteWindow(strip);
    }
    if (GUI_MiniMap* minimap = GUI_MiniMap::Instance())
    {
        manager.DeleteWindow(minimap);
    }
}

void GUI_BattleHud::CloseAll()
{
    CloseBattleWindows();
    GUI_WindowManager& manager = GetWindowManager();
    if (GUI_PostMortem* dialog = GUI_PostMortem::Open())
    {
        manager.DeleteWindow(dialog);
    }
    if (GUI_SurvivalPostMortem* dialog = GUI_SurvivalPostMortem::Open())
    {
        manager.DeleteWindow(dialog);
    }
}

void GUI_BattleHud::DrawScores(SIM_Battle& battle)
{
    GetScore().Draw(battle);
}

void GUI_BattleHud::FeedScores(SIM_BattleFrame& frame)
{
    frame.scoresFromBars = true;
    frame.playerScore = GetScore().playerRatio;
    frame.enemyScore = GetScore().enemyRatio;
}

void GUI_BattleHud::OnBattleSpeed(float battleSpeed)
{
    if (GUI_MiniMap* minimap = GUI_MiniMap::Instance())
    {
        minimap->SetSpeedText(battleSpeed);
    }
}

void GUI_BattleHud::OpenPostMortem(SIM_Battle& battle)
{
    const SIM_Scenario* scenario = battle.GetScenario();
    if (battle.survival ||
        (scenario != nullptr && scenario->GetType() == SIM_ScenarioType::SURVIVAL))
    {
        GUI_SurvivalPostMortem::Create(battle);
        return;
    }
    // Campaign battles get their own post-mortem with the campaign screens; until then they
    // take the skirmish one.
    GUI_PostMortem::Create(battle);
}
