/*
 * Tells the player how a campaign battle ended and passes the result back to the campaign. The
 * constructor composes the text once, from the battle and the campaign's pending battle, and Draw
 * only prints it. OnOK closes the dialog and calls HandOverResult, which turns the session's
 * outcome into a campaign outcome, returns to the star map and calls BookResult. BookResult
 * applies it and ends the step, or leaves that to the capture window if one is open. OnStatistics
 * closes the dialog and shows the statistics without booking anything itself.
 */
#include "campaignui/GUI_CampaignPostMortem.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_BattleGUI.h"
#include "campaign/SIM_CampaignBattleRunner.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_CampaignCaptureManager.h"
#include "campaignui/GUI_CampaignDeployment.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Transition.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

#include <algorithm>

namespace
{
constexpr const char* kPostMortemSource = "..\\src\\GUI_CampaignPostMortem";
}

// Victory is the player's, while the texts for an AI attack speak of the attack, so a victory
// there picks the FAILED text. Any result but 0 counts as not won: a retreat (2) from an AI attack
// (1) gives CAMPAIGN_POSTMORTEM_AIATTACK_SUCCESS.
const char* GUI_CampaignPostMortem::OutcomeKey(int result, int kind)
{
    const bool victory = result == 0;
    if (kind == BATTLE_AI_ATTACK)
    {
        return victory ? "CAMPAIGN_POSTMORTEM_AIATTACK_FAILED"
                       : "CAMPAIGN_POSTMORTEM_AIATTACK_SUCCESS";
    }
    return victory ? "CAMPAIGN_POSTMORTEM_PLAYER_SUCCESS"
                   : "CAMPAIGN_POSTMORTEM_PLAYERATTACK_FAILED";
}

GUI_CampaignPostMortem::GUI_CampaignPostMortem(SIM_CampaignState& campaign, SIM_Battle& battle)
    : GUI_Dialog(false), campaign_(campaign)
{
    SetSize(500.0f, 200.0f);
    CentreOnScreen();
    // Read only after the box has been sized and centred, since the buttons are placed from these
    // edges. In the 500 wide box they span 20 to 240 and 260 to 480 from the left.
    const float left = static_cast<float>(rect.left);
    const float right = static_cast<float>(rect.right);
    const float bottom = static_cast<float>(rect.bottom);
    const float middle = (left + right) / 2.0f;
    okButton = MakeButton<GUI_ButtonText>(OnOK, "CAMPAIGN_POSTMORTEM_OK", 0);
    okButton->SetRect(left + 20.0f, bottom - 40.0f, middle - 10.0f, bottom - 20.0f);
    statsButton = MakeButton<GUI_ButtonText>(OnStatistics, "POSTMORTEM_VIEWSTATS", 0);
    statsButton->SetRect(middle + 10.0f, bottom - 40.0f, right - 20.0f, bottom - 20.0f);
    MakeModal();
    SetTitle("CAMPAIGN_POSTMORTEM_TITLE");
    const SIM_CampaignPendingBattle* current = campaign.battles.CurrentBattle();
    // The lines below still allow for a missing pending battle: kind 0 then picks the
    // player-attack texts, and the planet's name is not filled in.
    ReportAssertFailure(current != nullptr, kPostMortemSource, 69);
    const int result = static_cast<int>(battle.result);
    won = result == 0;
    outcomeText = GetString(OutcomeKey(result, current ? current->kind : 0));
    if (current && current->target)
    {
        ReplaceTextToken("<PLANETNAME>", current->target->DisplayName(), outcomeText);
    }
    // A lost battle says which rule lost it: the player saw ships still fighting.
    if (battle.result == SIM_BattleResult::DEFEAT)
    {
        const std::string reason = DefeatReason(battle);
        if (!reason.empty())
            outcomeText += " " + reason;
    }
}

std::string GUI_CampaignPostMortem::DefeatReason(const SIM_Battle& battle)
{
    // Set on every path that reaches the text lookup, because the default case returns. An end
    // reason without a case here gives an empty string, and the constructor then adds nothing to
    // the outcome.
    const char* key = nullptr;
    switch (battle.endReason)
    {
    case SIM_BattleEndReason::FLEET_BROKEN:
        key = "CAMPAIGN_POSTMORTEM_REASON_BROKEN";
        break;
    case SIM_BattleEndReason::LULL:
        key = "CAMPAIGN_POSTMORTEM_REASON_LULL";
        break;
    case SIM_BattleEndReason::NO_CAPITALS:
        // Said as it was: a fleet of fighters alone never had a capital ship to lose.
        key = HadCapitalShip(battle.GetPlayerFleet())
                  ? "CAMPAIGN_POSTMORTEM_REASON_NOCAPITALS"
                  : "CAMPAIGN_POSTMORTEM_REASON_NOCAPITALS_NONE";
        break;
    default:
        return {};
    }
    // The strengths are fractions shown as whole percentages: 0.25 fills its token with 25.
    std::string text = GetString(key);
    ReplaceTextToken(
        "<OURS>", FormatText("%.0f", static_cast<double>(battle.endPlayerStrength) * 100.0), text);
    ReplaceTextToken(
        "<THEIRS>", FormatText("%.0f", static_cast<double>(battle.endEnemyStrength) * 100.0), text);
    return text;
}

bool GUI_CampaignPostMortem::HadCapitalShip(const SIM_Fleet* fleet)
{
    // Any hull class other than FIGHTER counts as a capital ship; an empty fleet has none.
    if (fleet == nullptr)
        return false;
    // Destroyed ships stay in the fleet's list, so a lost capital ship still counts here.
    return std::any_of(fleet->ships.begin(), fleet->ships.end(),
                       [](const SIM_Ship* ship)
                       { return ship->GetHullClass() != SIM_ShipClass::FIGHTER; });
}

GUI_CampaignPostMortem::~GUI_CampaignPostMortem() = default;

GUI_CampaignPostMortem* GUI_CampaignPostMortem::Open(SIM_CampaignState& campaign,
                                                     SIM_Battle& battle)
{
    // Logged, as the game's modes are, for scripts that follow the log.
    GetDebugLog().WriteLine("Campaign window: post-battle");
    return Reopen(campaign, battle);
}

void GUI_CampaignPostMortem::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawWrappedTextStr(outcomeText, static_cast<float>(rect.left + 20),
                            static_cast<float>(rect.top + 50), static_cast<float>(width - 40),
                            0xFFFFFFFFu);
    text.Flush();
}

void GUI_CampaignPostMortem::OnStatistics(intptr_t)
{
    CloseLive();
    // Leaving the statistics hands the result over (the campaign's battle hooks).
    GetBattleGUI().ShowStatistics();
}

void GUI_CampaignPostMortem::OnOK(intptr_t)
{
    GetTransition().Begin();
    // Fetched before CloseLive, after which the dialog can no longer be asked. The pointer is to
    // the campaign itself and not to a part of the dialog, so it outlives the closing. With no
    // dialog open, the AI moves manager supplies the campaign.
    SIM_CampaignState* campaign = Live() ? &Live()->campaign_ : GetAIMovesManager().Campaign();
    CloseLive();
    GetBattleGUI().EnterStatisticsMode();
    if (campaign)
        HandOverResult(*campaign);
}

void GUI_CampaignPostMortem::HandOverResult(SIM_CampaignState& campaign)
{
    SIM_BattleSession& session = GetBattleSession();
    // An outcome the session has already recorded is used as it stands; only a battle not yet
    // marked as ended has one made now.
    const SIM_BattleOutcome& fought =
        session.Outcome().ended ? session.Outcome() : session.MakeOutcome();
    const SIM_CampaignBattleOutcome outcome = MakeCampaignOutcome(
        fought, session.PlayerFleet(), session.EnemyFleet(), session.EnemyFleet().cost);
    // Back on the star map first: the result's windows (captured ships) open over it.
    Navigation().SetMode(MODE_CAMPAIGN);
    BookResult(campaign, outcome);
}

void GUI_CampaignPostMortem::BookResult(SIM_CampaignState& campaign,
                                        const SIM_CampaignBattleOutcome& outcome)
{
    // There is nothing to book the result against, but the step is still ended so that the turn's
    // sequence can go on.
    if (!campaign.battles.CurrentBattle())
    {
        campaign.debugLog.Log("A campaign battle ended with no battle being prepared");
        GetAIMovesManager().EndStep();
        return;
    }
    // A deployment still open (a battle left early) shows the battle the result releases.
    GUI_CampaignDeployment::CloseLive();
    // Has to come before the two checks below, which look at what booking the result left behind:
    // an open capture window, or captured ships that no window is offering.
    SIM_CampaignTurnDriver(campaign).ApplyBattleResult(outcome);
    // Ending the step here as well would end it twice, once now and once from the window's OK.
    if (GUI_CampaignCaptureManager::IsOpen())
    {
        return; // its OK ends the step
    }
    if (!campaign.captures.captured.empty())
    {
        // No one offered the prizes: they are taken, as the headless turn takes them.
        campaign.captures.AddCapturedShipsToFleet();
    }
    GetAIMovesManager().EndStep();
}
