/*
 * Answers the battle screen's questions and events on behalf of the running campaign. The four
 * hook methods keep no state of their own: each asks the moves manager for the campaign at the
 * moment of the call, so each must also have an answer for when there is none. Install has to run
 * before the battle screen can reach them.
 */
#include "campaignui/GUI_CampaignBattleHandover.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_CampaignPostMortem.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

bool GUI_CampaignBattleHandover::OpenPostMortem(SIM_Battle& battle)
{
    SIM_CampaignState* campaign = GetAIMovesManager().Campaign();
    // False tells the caller that no campaign dialog was opened for this battle.
    if (campaign == nullptr)
        return false;
    GUI_CampaignPostMortem::Open(*campaign, battle);
    return true;
}

void GUI_CampaignBattleHandover::LeaveStatistics(SIM_Battle&)
{
    // Left from over the post-battle dialog (Escape on the ended battle), the dialog goes too.
    GUI_CampaignPostMortem::CloseLive();
    // The dialog is closed first and without a campaign too; only the booking of the result needs
    // one.
    if (SIM_CampaignState* campaign = GetAIMovesManager().Campaign())
        GUI_CampaignPostMortem::HandOverResult(*campaign);
}

bool GUI_CampaignBattleHandover::HasRetreatDestination()
{
    const SIM_CampaignState* campaign = GetAIMovesManager().Campaign();
    return campaign != nullptr && campaign->battles.HasRetreatDestination();
}

std::string GUI_CampaignBattleHandover::LeaveQuestion(bool retreating)
{
    const SIM_CampaignState* campaign = GetAIMovesManager().Campaign();
    // With no campaign a default cost stands in, so the question is still built.
    const SIM_CampaignBattleManager::LeavingCost leaving =
        campaign != nullptr ? campaign->battles.CostOfLeavingEarly()
                            : SIM_CampaignBattleManager::LeavingCost{};
    // Left now, the battle is lost: say what that takes before the player answers.
    std::string text = GetString("BATTLE_QUIT_CONFIRM_CAMPAIGN_TEXT");
    std::string ships =
        GetString(leaving.ships == 1 ? "BATTLE_QUIT_SHIP_ONE" : "BATTLE_QUIT_SHIPS");
    // Filled from the inside out: the number goes into the ship phrase, then that phrase into the
    // text. One ship takes the singular string; 0 or 3 take the plural.
    ReplaceTextToken("<N>", std::to_string(leaving.ships), ships);
    ReplaceTextToken("<SHIPS>", ships, text);
    ReplaceTextToken("<COST>", FormatThousands(static_cast<int>(leaving.cost)), text);
    const auto add = [&text](const char* key, const std::string& planet)
    {
        std::string sentence = GetString(key);
        ReplaceTextToken("<PLANETNAME>", planet, sentence);
        text += " " + sentence;
    };
    // No world gives an empty name rather than a null access.
    const std::string planet = leaving.world ? leaving.world->DisplayName() : std::string();
    if (leaving.worldFalls)
        add("BATTLE_QUIT_CAMPAIGN_WORLDFALLS", planet);
    // At most one retreat sentence is added: a retreat already under way wins over one that is
    // merely open. The sentence on the world's fall is independent and comes before it.
    if (retreating)
        add("BATTLE_QUIT_CAMPAIGN_RETREATING", planet);
    else if (leaving.retreatOpen)
        add("BATTLE_QUIT_CAMPAIGN_RETREAT", planet);
    return text;
}

void GUI_CampaignBattleHandover::Install()
{
    // Static, because the hooks are given its address and use it long after this call returns.
    static GUI_CampaignBattleHandover hook;
    CampaignBattleHooks().Install(&hook);
}

void GUI_CampaignBattleHandover::Uninstall()
{
    CampaignBattleHooks().Install(nullptr);
}
