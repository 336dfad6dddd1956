#pragma once
#include <cstdint>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_CampaignBattleManager;
class GUI_EndTurnLog;
class GUI_EndTurnSummary;
class SIM_CampaignState;

// The end of a turn: the summary and the battle list on the left, the log of loyalty and
// threat changes on the right. CONTINUE returns to the star map and decides how the campaign
// goes on: victory, defeat or the save. Escape does not close it.
class GUI_EndTurn : public GUI_Dialog, public GUI_OneOpen<GUI_EndTurn>
{
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 496;

    // The end of that campaign's turn.
    explicit GUI_EndTurn(SIM_CampaignState& campaign);
    ~GUI_EndTurn() override;

    static GUI_EndTurn* Open(SIM_CampaignState& campaign);

    static void OnContinue(intptr_t userData);
    // The first step of CONTINUE: the campaign screen with its panels, the dialog gone.
    static void ReturnToMap();

    void Draw() override;
    bool IsDialog() override { return false; }

    GUI_CampaignBattleManager* battleList = nullptr;
    GUI_EndTurnSummary* summary = nullptr;
    GUI_EndTurnLog* log = nullptr;
    GUI_ButtonText* continueButton = nullptr;

private:
    SIM_CampaignState& campaign_;
};
