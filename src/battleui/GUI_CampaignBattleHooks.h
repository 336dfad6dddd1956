#pragma once
#include <string>

#include "engine/GHook.h"

class SIM_Battle;

// What the battle screen asks of the campaign when a campaign battle ends: its own
// post-battle dialog, and the hand-over of the result when the player leaves the statistics.
// The null answer opens no dialog (the battle then shows the skirmish one), always offers the
// retreat and returns to the campaign mode without booking a result.
class GUI_CampaignBattleHooks
{
public:
    virtual ~GUI_CampaignBattleHooks() = default;
    // True when the campaign opened its post-battle dialog.
    virtual bool OpenPostMortem(SIM_Battle& battle) = 0;
    // The statistics screens are left: the result goes to the campaign, which shows itself.
    virtual void LeaveStatistics(SIM_Battle& battle) = 0;
    // A friendly world lies next to the contested one, so the fleet has somewhere to retreat.
    virtual bool HasRetreatDestination() = 0;
    // The quit question of a campaign battle, saying what leaving now costs (the retreat
    // already under way or not); empty for the plain question.
    virtual std::string LeaveQuestion(bool retreating) = 0;
};

class GUI_NullCampaignBattleHooks final : public GUI_CampaignBattleHooks
{
public:
    bool OpenPostMortem(SIM_Battle&) override { return false; }
    void LeaveStatistics(SIM_Battle&) override;
    bool HasRetreatDestination() override { return true; }
    std::string LeaveQuestion(bool) override { return {}; }
};

GHook<GUI_CampaignBattleHooks>& CampaignBattleHooks();
