#pragma once
#include "battleui/GUI_CampaignBattleHooks.h"

// The campaign's answer to the battle screen: whether a retreat has somewhere to go, what
// leaving the battle early costs, the campaign's post-battle dialog at the end, and the result
// booked when the statistics are left, all on the campaign whose turn's battle it is (the
// turn's sequence holds it). Installed with the campaign mode and kept through its battles.
class GUI_CampaignBattleHandover final : public GUI_CampaignBattleHooks
{
public:
    bool OpenPostMortem(SIM_Battle& battle) override;
    void LeaveStatistics(SIM_Battle& battle) override;
    bool HasRetreatDestination() override;
    std::string LeaveQuestion(bool retreating) override;

    static void Install();
    static void Uninstall();
};
