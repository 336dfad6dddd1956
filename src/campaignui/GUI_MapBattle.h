#pragma once
#include <string>

#include "gui/GUI_ShinyDialog.h"

class GUI_ButtonText;
struct SIM_CampaignPendingBattle;

// The announcement of a battle over the star map: attacker, "versus", defender, and one way
// on, FIGHT. It is no dialog to Escape, so the turn cannot be wedged by closing it.
class GUI_MapBattle : public GUI_ShinyDialog
{
public:
    explicit GUI_MapBattle(SIM_CampaignPendingBattle* battle);
    ~GUI_MapBattle() override;

    void Draw() override;
    bool IsDialog() override { return false; }

    // Replaces the live announcement with one for the battle.
    static GUI_MapBattle* Open(SIM_CampaignPendingBattle* battle);
    static GUI_MapBattle* Live() { return live_; }
    static void OnFight(intptr_t);

    // Top to bottom: the attacker, "versus", the defender.
    std::string firstLine;
    std::string thirdLine;
    std::string middleLine;
    GUI_ButtonText* fightButton = nullptr;
    SIM_CampaignPendingBattle* battle = nullptr;

private:
    static GUI_MapBattle* live_;
};
