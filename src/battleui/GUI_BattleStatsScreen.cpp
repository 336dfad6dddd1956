/*
 * Runs the statistics mode over a battle it points to but does not own. Show stores the battle and
 * clock and switches mode, Activate opens the browser and then the summary, and Deactivate closes
 * the windows and may release the battle. ShowQuickBattle gets its battle by running a session
 * without drawing, then takes the same path through Show. LeaveStatistics picks the next mode from
 * the battle's campaign flag and scenario.
 */
#include "battleui/GUI_BattleStatsScreen.h"

#include "battleui/GUI_CampaignBattleHooks.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battleui/GUI_ShipStatsBrowser.h"
#include "battleui/GUI_ShipStatsDetails.h"
#include "battleui/GUI_StatsBrowser.h"
#include "battleui/GUI_StatsSummary.h"
#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/GfxDevice.h"
#include "platform/KeyCodes.h"

namespace
{
// About 16.67 ms per frame, a fixed step, so the quick battle does not depend on the real frame
// rate.
constexpr float kQuickFrameMs = 1000.0f / 60.0f;
constexpr float kQuickBattleSpeed = 4.0f;
} // namespace

GUI_BattleStatsScreen::GUI_BattleStatsScreen() = default;
GUI_BattleStatsScreen::~GUI_BattleStatsScreen() = default;

GUI_BattleStatsScreen& GetBattleStatsScreen()
{
    static GUI_BattleStatsScreen screen;
    return screen;
}

void GUI_BattleStatsScreen::Show(SIM_Battle& battle, float battleClock)
{
    // Set before the mode switch, because Activate opens no windows while the battle is null.
    battle_ = &battle;
    clock_ = battleClock;
    GUI_GameModeBase* previous = Navigation().GetMode();
    Navigation().SetMode(MODE_BATTLESTATS);
    // The switch activates only a mode that changes from another; a second battle's
    // statistics replace the first's, and with no mode before (a test) nothing did it.
    if (previous == this || previous == nullptr)
    {
        Activate();
    }
}

bool GUI_BattleStatsScreen::ShowQuickBattle(const std::string& scenarioName, int frameLimit)
{
    // Loads the scenarios only when none are there yet, so repeated calls reuse the list.
    if (SIM_Scenario::AllScenarios.Items().empty())
    {
        SIM_Scenario::LoadAllScenarios();
    }
    SIM_Scenario* scenario = nullptr;
    for (SIM_Scenario* candidate : SIM_Scenario::AllScenarios.Items())
    {
        // The loop does not stop at a match, so with duplicate names the last one is used.
        if (candidate->name == scenarioName)
        {
            scenario = candidate;
        }
    }
    SIM_BattleSetup setup;
    setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
    if (scenario == nullptr ||
        !setup.playerFleet->Load("data/sample deployment/deployed.txt", nullptr, false))
    {
        return false;
    }
    // Nothing is drawn while the battle is fought, so the battle sees no screen on purpose.
    if (!BattleViewHook().IsInstalled())
    {
        BattleViewHook().InstallNull();
    }
    SIM_BattleSession& session = GetBattleSession();
    if (!session.Start(*scenario, std::move(setup)))
    {
        return false;
    }
    SIM_BattleFrame frame;
    SIM_BattleSession::Limits limits;
    limits.frameMs = kQuickFrameMs;
    limits.speed = kQuickBattleSpeed;
    limits.maxFrames = frameLimit;
    session.Run(frame, limits);
    // The battle belongs to the session, and the frame's final clock becomes the clock the screens
    // read.
    Show(session.Battle(), frame.clock);
    return true;
}

void GUI_BattleStatsScreen::CloseWindows()
{
    GUI_StatsSummary::CloseLive();
    GUI_ShipStatsDetails::CloseLive();
    GUI_ShipStatsBrowser::CloseLive();
    GUI_StatsBrowser::CloseLive();
}

void GUI_BattleStatsScreen::Activate()
{
    // Also clears windows of an earlier battle when Show calls this directly with the mode already
    // active.
    CloseWindows();
    if (battle_ == nullptr)
    {
        return;
    }
    GUI_StatsBrowser::Create();
    GUI_StatsSummary::Create();
}

void GUI_BattleStatsScreen::Deactivate()
{
    CloseWindows();
    // A fought battle kept for its statistics is left now (a quick battle's is its own).
    if (battle_ != nullptr && battle_->state == SIM_BattleState::STATISTICS)
    {
        battle_->OnLeaveBattle();
        battle_ = nullptr;
    }
}

void GUI_BattleStatsScreen::Render()
{
    GetD3DEngine().Device()->Clear(0xFF000000);
    DrawWindowsAndTransition();
}

void GUI_BattleStatsScreen::OnKey(int keyCode)
{
    if (keyCode != keycode::Escape)
    {
        return;
    }
    // The summary is modal: Escape closes it first, as its OK button would.
    if (GUI_StatsSummary::Live() != nullptr)
    {
        GUI_StatsSummary::OnOk(0);
        return;
    }
    LeaveStatistics();
}

void GUI_BattleStatsScreen::Update()
{
    GetWindowManager().UpdateWindows();
}

void GUI_BattleStatsScreen::LeftClick()
{
    GetWindowManager().OnLeftClick();
}

void GUI_BattleStatsScreen::WheelUp()
{
    ForwardWheelUpToWindows();
}

void GUI_BattleStatsScreen::WheelDown()
{
    ForwardWheelDownToWindows();
}

void LeaveStatistics()
{
    // Taken before any mode switch, since Deactivate may clear the screen's pointer.
    SIM_Battle* battle = GetBattleStatsScreen().Battle();
    GetTransition().Begin();
    GUI_BattleStatsScreen::CloseWindows();
    if (battle != nullptr && battle->campaign)
    {
        // The campaign hook chooses the next mode itself, hence the return without a SetMode here.
        CampaignBattleHooks()->LeaveStatistics(*battle);
        return;
    }
    // Worked out before SetMode, whose switch can leave the battle. Without a battle, a scenario
    // or a challenge id the way out is the main menu.
    const bool challenge = battle != nullptr && battle->GetScenario() != nullptr &&
                           !battle->GetScenario()->GetChallengeId().empty();
    Navigation().SetMode(challenge ? MODE_CHALLENGELIST : MODE_MAINMENU);
}
