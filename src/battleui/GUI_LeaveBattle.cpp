/*
 * Offers the way out of a battle through a chain of static callbacks. OnButton opens the question
 * and pauses the battle; OnConfirmed, run by the dialog, resumes it and then either starts the
 * retreat or shows the statistics. Both find the strip through Live, because they are not handed
 * it, and return if it is gone. The mode is fixed at construction and steers the texts as well as
 * the outcome.
 */
#include "battleui/GUI_LeaveBattle.h"

#include "battle/SIM_Battle.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_CampaignBattleHooks.h"
#include "battleui/GUI_Comms.h"
#include "battleui/GUI_RetreatTimer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

GUI_LeaveBattle* GUI_LeaveBattle::Create(SIM_Battle& battle, int mode)
{
    return Reopen(battle, mode);
}

GUI_LeaveBattle::GUI_LeaveBattle(SIM_Battle& battle, int leaveMode)
    : mode(leaveMode), battle_(battle)
{
    const float left = static_cast<float>(ScreenSize().width) / 2.0f - 125.0f;
    // The comms panel is looked up just this once, so it has to be open already for the strip to
    // be placed below it.
    const float top = GUI_Comms::Live() != nullptr ? 40.0f : 0.0f;
    SetRect(left, top, left + 250.0f, top + 30.0f);
    background.SetTexture("box_background.jpg");
    background.width = 250.0f;
    background.height = 30.0f;
    background.SetTextureCoords(0.0f, 0.0f, 250.0f / 1024.0f, 30.0f / 1024.0f);
    background.SetPosition(left + 125.0f, top + 15.0f);
    const bool retreat = mode == kRetreat;
    button =
        MakeButton<GUI_ButtonText>(OnButton, retreat ? "BATTLE_RETREAT" : "BATTLE_ADMIT_DEFEAT", 0);
    button->SetRect(left + 25.0f, top + 5.0f, left + 225.0f, top + 25.0f);
    const char* tooltip = retreat ? "BATTLE_RETREAT_TOOLTIP" : "BATTLE_ADMIT_DEFEAT_TOOLTIP";
    // With no friendly world next to the contested one the fleet could not get away.
    if (retreat && !CampaignBattleHooks()->HasRetreatDestination())
    {
        button->enabled = false;
        tooltip = "BATTLE_RETREAT_NO_OPTION_TOOLTIP";
    }
    button->SetTooltip(GetString(tooltip), 60);
    AddToWindowManager();
}

GUI_LeaveBattle::~GUI_LeaveBattle() = default;

void GUI_LeaveBattle::Draw()
{
    if (battle_.state != SIM_BattleState::FIGHTING)
    {
        return;
    }
    background.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 10.0f, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawButtons();
}

void GUI_LeaveBattle::OnButton(intptr_t)
{
    GUI_LeaveBattle* strip = Live();
    // Draw hides the strip once the fighting is over, but the button still exists, so the state is
    // tested again here.
    if (strip == nullptr || strip->battle_.state != SIM_BattleState::FIGHTING)
    {
        return;
    }
    const bool retreat = strip->mode == kRetreat;
    if (!strip->button->enabled)
    {
        return;
    }
    ShowConfirmDialog(retreat ? "RETREAT_CONFIRM_TITLE" : "ADMIT_DEFEAT_CONFIRM_TITLE",
                      retreat ? "RETREAT_CONFIRM_TEXT" : "ADMIT_DEFEAT_CONFIRM_TEXT", OnConfirmed,
                      false);
    if (retreat)
    {
        GetTutorial().LaunchTutorial("CAMPAIGN_RETREAT");
    }
    GetBattleGUI().PauseForQuestion();
}

void GUI_LeaveBattle::OnConfirmed(intptr_t)
{
    GUI_LeaveBattle* strip = Live();
    if (strip == nullptr)
    {
        return;
    }
    GUI_BattleGUI& screen = GetBattleGUI();
    // Ends the pause that OnButton began, before either outcome is carried out.
    screen.ResumeAfterQuestion();
    if (strip->mode == kRetreat)
    {
        strip->battle_.GetRetreatManager().StartRetreat();
        GUI_RetreatTimer::Create(strip->battle_);
        // The deletion is only queued, so the strip lives on for a while. With the button
        // disabled, OnButton returns early and a further click cannot ask the question again.
        strip->button->enabled = false;
        GetWindowManager().QueueDelete(strip);
        return;
    }
    // Admitting defeat goes straight to the statistics; the result stays as it was.
    screen.ShowStatistics();
}
