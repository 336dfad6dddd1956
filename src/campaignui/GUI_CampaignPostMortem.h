#pragma once
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class SIM_Battle;
class SIM_CampaignState;
class SIM_Fleet;
struct SIM_CampaignBattleOutcome;

// The end of a campaign battle: what happened at the world, and the way on, either to the
// battle's statistics or straight back to the campaign with the result booked.
class GUI_CampaignPostMortem : public GUI_Dialog, public GUI_OneOpen<GUI_CampaignPostMortem>
{
public:
    // The end of the battle the campaign is fighting.
    GUI_CampaignPostMortem(SIM_CampaignState& campaign, SIM_Battle& battle);
    ~GUI_CampaignPostMortem() override;

    void Draw() override;

    // Replaces the open post-battle dialog with one for the battle.
    static GUI_CampaignPostMortem* Open(SIM_CampaignState& campaign, SIM_Battle& battle);
    // The outcome's text key by the battle's result (0 victory, 1 defeat, 2 retreat) and the
    // pending battle's kind (1 AI attack, else a player attack).
    static const char* OutcomeKey(int result, int kind);
    // Why a lost battle was lost, with the two strengths the rule read; empty when no rule of
    // the battle ended it.
    static std::string DefeatReason(const SIM_Battle& battle);
    // Whether the fleet went into the battle with a cruiser or frigate (lost since or not);
    // false for a fleet of fighters alone, and without a fleet.
    static bool HadCapitalShip(const SIM_Fleet* fleet);
    static void OnOK(intptr_t);
    static void OnStatistics(intptr_t);
    // Books the shown battle's result with the campaign and returns to the star map; the
    // turn's sequence then takes its next battle (once any captured ships are dealt with).
    static void HandOverResult(SIM_CampaignState& campaign);
    // The campaign's side of it: the result booked, the captured ships dealt with, the step
    // ended.
    static void BookResult(SIM_CampaignState& campaign, const SIM_CampaignBattleOutcome& outcome);

    GUI_ButtonText* okButton = nullptr;
    GUI_ButtonText* statsButton = nullptr;
    std::string outcomeText;
    bool won = false;

private:
    SIM_CampaignState& campaign_;
};
