/*
 * Runs the modal dialog that closes a campaign turn. The constructor lays out the summary and
 * battle list on the left and the change log on the right, all reading the same campaign.
 * OnContinue first returns to the map, then lets the turn driver finish the turn and opens
 * whatever screen the outcome calls for. The destructor wipes the turn's reports and change logs,
 * so the panels must have taken their figures before then.
 */
#include "campaignui/GUI_EndTurn.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignBackdrop.h"
#include "campaignui/GUI_CampaignBattleManager.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignControlPanelTop.h"
#include "campaignui/GUI_CampaignDefeat.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_CampaignVictory.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EndTurnLog.h"
#include "campaignui/GUI_EndTurnSummary.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_Transition.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
constexpr int kCampaignMode = 14;
}

GUI_EndTurn::GUI_EndTurn(SIM_CampaignState& campaign) : GUI_Dialog(false), campaign_(campaign)
{
    // Border, size and position are settled before UpdateClientRect, because the child windows
    // below are placed from clientRect.
    bottomBorder = 48.0f;
    SetSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    CentreOnScreen();
    UpdateClientRect();
    MakeModal();
    SetTitle("CAMPAIGN_ENDTURN_TITLE");

    continueButton = MakeButton<GUI_ButtonText>(OnContinue, "CAMPAIGN_CONTINUE", 0);
    continueButton->SetTooltip(GetString("CAMPAIGN_CONTINUE_TOOLTIP"), 60);
    const float cx = static_cast<float>(rect.left + rect.right) * 0.5f;
    continueButton->SetRect(cx - 100.0f, static_cast<float>(rect.bottom - 30), cx + 100.0f,
                            static_cast<float>(rect.bottom - 10));

    // The middle of the client area splits the columns, each stopping 10 px short of it, which
    // leaves a 20 px gap. On the left, the summary ends at 166 px and the battle list starts at
    // 176.
    const int ccx = (clientRect.left + clientRect.right) / 2;
    summary = MakeChildWindow<GUI_EndTurnSummary>(campaign);
    summary->SetRect(static_cast<float>(clientRect.left), static_cast<float>(clientRect.top),
                     static_cast<float>(ccx - 10), static_cast<float>(clientRect.top + 166));

    battleList = MakeChildWindow<GUI_CampaignBattleManager>(campaign);
    battleList->SetRect(static_cast<float>(clientRect.left),
                        static_cast<float>(clientRect.top + 176), static_cast<float>(ccx - 10),
                        static_cast<float>(clientRect.bottom));
    battleList->Layout();

    // The log reaches up to the dialog's top edge, beside the title.
    log = MakeChildWindow<GUI_EndTurnLog>(campaign);
    log->SetRect(static_cast<float>(ccx + 10), static_cast<float>(rect.top),
                 static_cast<float>(clientRect.right), static_cast<float>(clientRect.bottom));
    // Layout builds the log's strips from the rectangle just set, so SetRect has to come first.
    log->Layout();

    GetTutorial().LaunchTutorial("CAMPAIGN_ENDTURN");
}

GUI_EndTurn::~GUI_EndTurn()
{
    // The turn's bookkeeping ends with the dialog.
    GetAttackArrows().Clear();
    GUI_Encounter::RefreshAllTooltips();
    // The log's strips are built from these changes, so clearing them any earlier would leave the
    // dialog with nothing to list.
    campaign_.ClearChangeLogs();
    SIM_CampaignBattleManager& battles = campaign_.battles;
    battles.ClearBattleReports();
    battles.queuedWorlds.clear();
    Forget();
}

GUI_EndTurn* GUI_EndTurn::Open(SIM_CampaignState& campaign)
{
    // Logged, as the game's modes are, for scripts that follow the log.
    GetDebugLog().WriteLine("Campaign window: end of turn");
    return Reopen(campaign);
}

void GUI_EndTurn::ReturnToMap()
{
    GetTransition().Begin();
    Navigation().SetMode(kCampaignMode);
    if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
    {
        // The map and either of its panels may be absent; each is tested on its own, and the mode
        // change and closing go ahead regardless.
        if (map->topPanel)
            map->topPanel->visible = true;
        if (map->bottomPanel)
            map->bottomPanel->visible = true;
    }
    // Closing comes last. A caller that still needs something from the dialog must fetch it before
    // calling ReturnToMap, as OnContinue does with the campaign.
    CloseLive();
}

void GUI_EndTurn::OnContinue(intptr_t)
{
    // A press that arrives when no dialog is live is ignored.
    if (!Live())
        return;
    // The dialog goes with the return to the map; its campaign plays on.
    SIM_CampaignState& state = Live()->campaign_;
    // This refers to the campaign itself, not to the dialog's member, so it stays valid once the
    // dialog has gone.
    ReturnToMap();
    // Every battle must be settled before the turn can be finished.
    VLT_ASSERT(state.battles.pending.empty());
    GetCampaignUIMemory().Load(state);
    // The model's own close of a turn: victory before defeat, and only a campaign that goes
    // on is saved (the ending is reported to the server there).
    SIM_CampaignTurnDriver driver(state);
    SIM_CampaignTurnDriver::TurnSummary outcome;
    outcome.turn = state.progress.turn;
    driver.FinishTurn(outcome);
    // Victory hides a defeat reported with it, and the save message appears only when the campaign
    // goes on, since an ended one isn't expected to be saved.
    if (outcome.victory)
    {
        GUI_CampaignVictory::Open(state);
    }
    else if (outcome.defeat)
    {
        GUI_CampaignDefeat::Open(state);
    }
    else if (!outcome.saved)
    {
        // The set is replaced whole or not at all: the last turn's save is still there.
        ShowMessage(GetString("CAMPAIGN_SAVE_FAILED_MESSAGE"), "CAMPAIGN_SAVE_FAILED_TITLE");
    }
    // Checked apart from the outcome above, so the tutorial can launch beside any of those
    // screens.
    if (state.progress.conquered)
        GetTutorial().LaunchTutorial("CAMPAIGN_CONQUEREDWORLD");
}

void GUI_EndTurn::Draw()
{
    GetCampaignBackdrop().Draw();
    GUI_Dialog::Draw();
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    // The renderer holds text back until it is flushed. Flushing here puts the dialog's text on
    // screen before the transition, which has to cover it.
    if (text.IsInitialised())
        text.Flush();
    GetTransition().Draw();
}
