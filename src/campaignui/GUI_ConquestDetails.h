#pragma once
#include "gui/GUI_Dialog.h"

struct SIM_CampaignPendingBattle;

// The message of a world the AI takes without a fight. A plain stand-in until the full
// dialog arrives: the world's name and a button that goes on with the turn.
class GUI_ConquestDetails : public GUI_Dialog
{
public:
    explicit GUI_ConquestDetails(SIM_CampaignPendingBattle& battle);
    ~GUI_ConquestDetails() override;

    static GUI_ConquestDetails* Open(SIM_CampaignPendingBattle& battle);
    static GUI_ConquestDetails* Live() { return live_; }
    // Continue: the conquest leaves the list and the turn's next battle follows.
    static void OnContinue(intptr_t);

    SIM_CampaignPendingBattle* battle = nullptr;

private:
    static GUI_ConquestDetails* live_;
};
