#pragma once
#include <string>

#include "gui/GUI_OneOpen.h"
#include "gui/GUI_ShinyDialog.h"

class GUI_ButtonText;
struct SIM_CampaignPendingBattle;

// The announcement of a battle over the star map: attacker, "versus", defender, and one way
// on, FIGHT. It is no dialog to Escape, so the turn cannot be wedged by closing it.
class GUI_MapBattle : public GUI_ShinyDialog, public GUI_OneOpen<GUI_MapBattle>
{
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 170;
    // The ships line's letters: smaller than the three lines above it.
    static constexpr float kShipsSize = 14.0f;

    explicit GUI_MapBattle(SIM_CampaignPendingBattle* battle);
    ~GUI_MapBattle() override;

    void Draw() override;
    bool IsDialog() override { return false; }

    // Replaces the live announcement with one for the battle.
    static GUI_MapBattle* Open(SIM_CampaignPendingBattle* battle);
    static void OnFight(intptr_t);

    // Top to bottom: the attacker, "versus", the defender; then the player's ships that are
    // there, by name, for which the dialog grows.
    std::string firstLine;
    std::string thirdLine;
    std::string middleLine;
    std::string shipsLine;
    int shipsHeight = 0;
    GUI_ButtonText* fightButton = nullptr;
    SIM_CampaignPendingBattle* battle = nullptr;

private:
    void GrowForShips();
};
