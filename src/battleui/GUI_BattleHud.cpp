/*
 * Gathers the battle screen's calls on its windows into static functions that keep no state of
 * their own. What they share lives behind getters, above all the target picker's active flag:
 * while it is set, map overlays are held back, the prompt is drawn after the windows, and clicks
 * and Escape go to the picker first. Open must come before a battle's drawing and input calls, and
 * CloseBattleWindows while the battle still owns its ships, since open windows and a pending pick
 * refer to them.
 */
#include "battleui/GUI_BattleHud.h"

#include "battleui/GUI_CampaignBattleHooks.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleModuleStats.h"
#include "battleui/GUI_BattleOrderPicker.h"
#include "battleui/GUI_BattleOrderTargetPicker.h"
#include "battleui/GUI_BattleOrders.h"
#include "battleui/GUI_Comms.h"
#include "battleui/GUI_DamageFeedbackManager.h"
#include "battleui/GUI_FleetOverlay.h"
#include "battleui/GUI_LeaveBattle.h"
#include "battleui/GUI_MiniMap.h"
#include "battleui/GUI_PostMortem.h"
#include "battleui/GUI_RangeOverlay.h"
#include "battleui/GUI_RetreatTimer.h"
#include "battleui/GUI_Score.h"
#include "battleui/GUI_ShipInspector.h"
#include "battleui/GUI_SurvivalPostMortem.h"
#include "battleui/GUI_SurvivalScore.h"
#include "battleui/GUI_TopStrip.h"
#include "data/SIM_Scenario.h"
#include "gui/CInput.h"
#include "gui/GUI_WindowManager.h"

void GUI_BattleHud::Open(SIM_Battle& battle)
{
    GUI_MiniMap::Create(battle);
    GUI_TopStrip::Create();
    GUI_FleetOverlay::Create(battle);
    GetScore().Reset(battle);
    if (IsSurvival(battle))
    {
        GetSurvivalScoreWindow().Layout();
    }
    GUI_Comms::Create(battle);
    GUI_LeaveBattle::Create(battle, battle.campaign ? GUI_LeaveBattle::kRetreat
                                                    : GUI_LeaveBattle::kAdmitDefeat);
    GetRangeOverlay().SetModule(nullptr);
    // The picker is one object for the whole run, so a flag left from an earlier battle has to be
    // dropped here. Calling Cancel instead would follow the battle pointer of the last pick, which
    // may belong to a battle that is gone.
    GetOrderTargetPicker().active = false;
}

void GUI_BattleHud::CloseBattleWindows()
{
    // Comes first because Cancel takes the order still waiting for its target off the ship and
    // refreshes the orders dialog if that is open.
    if (GetOrderTargetPicker().active)
    {
        GetOrderTargetPicker().Cancel();
    }
    GUI_BattleOrderPicker::CloseLive();
    GUI_BattleOrders::CloseLive();
    // A weapon's statistics read its module: gone now, before the battle lets its ships go.
    GUI_BattleModuleStats::CloseLive();
    GUI_ShipInspector::CloseLive();
    GetRangeOverlay().SetModule(nullptr);
    GUI_Comms::CloseLive();
    GUI_LeaveBattle::CloseLive();
    GUI_RetreatTimer::CloseLive();
    GUI_TopStrip::CloseLive();
    GUI_MiniMap::CloseLive();
    GUI_FleetOverlay::CloseLive();
}

void GUI_BattleHud::CloseAll()
{
    CloseBattleWindows();
    GUI_PostMortem::CloseLive();
    GUI_SurvivalPostMortem::CloseLive();
}

bool GUI_BattleHud::IsSurvival(const SIM_Battle& battle)
{
    // Either mark is enough; without a scenario the battle's own flag decides alone.
    const SIM_Scenario* scenario = battle.GetScenario();
    return battle.survival ||
           (scenario != nullptr && scenario->GetType() == SIM_ScenarioType::SURVIVAL);
}

void GUI_BattleHud::DrawScores(SIM_Battle& battle)
{
    GetScore().Draw(battle);
    if (IsSurvival(battle))
    {
        GUI_SurvivalScore& survival = GetSurvivalScoreWindow();
        survival.UpdateScore(battle.GetSurvivalMode().score);
        survival.Draw();
    }
}

void GUI_BattleHud::FeedScores(SIM_BattleFrame& frame)
{
    frame.scoresFromBars = true;
    frame.playerScore = GetScore().playerRatio;
    frame.enemyScore = GetScore().enemyRatio;
}

void GUI_BattleHud::OnBattleSpeed(float battleSpeed)
{
    if (GUI_MiniMap* minimap = GUI_MiniMap::Live())
    {
        minimap->SetSpeedText(battleSpeed);
    }
}

void GUI_BattleHud::OpenPostMortem(SIM_Battle& battle)
{
    // Tested before the campaign, so a survival battle gets this dialog even when its campaign
    // flag is set.
    if (IsSurvival(battle))
    {
        GUI_SurvivalPostMortem::Create(battle);
        return;
    }
    // Campaign battles get the campaign's own post-battle dialog.
    if (battle.campaign && CampaignBattleHooks()->OpenPostMortem(battle))
    {
        return;
    }
    // Also the fallback when the campaign hook returns false.
    GUI_PostMortem::Create(battle);
}

void GUI_BattleHud::DrawMapOverlays(SIM_Battle& battle)
{
    if (GetOrderTargetPicker().active)
    {
        return;
    }
    if (GetBattleGUI().damageFeedbackShown)
    {
        GetDamageFeedback().Draw(battle, GetBattleGUI().scaledFrameTime);
    }
    GetRangeOverlay().Draw(battle);
}

void GUI_BattleHud::DrawAfterWindows()
{
    if (GetOrderTargetPicker().active)
    {
        GetOrderTargetPicker().Draw(GetInput().MouseX(), GetInput().MouseY());
    }
}

bool GUI_BattleHud::TargetPickerActive()
{
    return GetOrderTargetPicker().active;
}

bool GUI_BattleHud::OnLeftClick(float x, float y)
{
    if (!GetOrderTargetPicker().active)
    {
        return false;
    }
    GetOrderTargetPicker().OnClick(x, y);
    // Taken even when no ship was hit, so a click that ends the pick does not act on the map as
    // well.
    return true;
}

bool GUI_BattleHud::OnRightClick()
{
    if (!GetOrderTargetPicker().active)
    {
        return false;
    }
    GetOrderTargetPicker().Cancel();
    return true;
}

bool GUI_BattleHud::OnEscape()
{
    // One press closes one layer, innermost first: with the picker of new orders and the orders
    // dialog both open, the first press closes the picker, the second the dialog, and a third
    // returns false.
    if (GetOrderTargetPicker().active)
    {
        GetOrderTargetPicker().Cancel();
        return true;
    }
    if (GUI_BattleOrderPicker::Live() != nullptr)
    {
        GUI_BattleOrderPicker::CloseLive();
        return true;
    }
    if (GUI_BattleOrders::Live() != nullptr)
    {
        GUI_BattleOrders::CloseLive();
        return true;
    }
    return false;
}
