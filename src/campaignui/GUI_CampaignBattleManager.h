#pragma once
#include <string>
#include <vector>

#include "gui/GUI_TitleBar.h"
#include "gui/GUI_WindowBase.h"

class GUI_BattleReport;
class GUI_ScrollingWindow;
class SIM_CampaignState;

// The end-of-turn dialog's list of the turn's battles, one report row each in the order they
// were fought (not the model's battle manager, whose reports it shows).
class GUI_CampaignBattleManager : public GUI_WindowBase
{
public:
    // The battles of that campaign's turn.
    explicit GUI_CampaignBattleManager(const SIM_CampaignState& campaign);

    // Builds the rows for the rectangle the end-of-turn dialog gave the panel.
    void Layout();
    void BuildReports();
    // Puts the rows from the scroll bar's first line on into the inner rectangle.
    void Relayout();

    bool OnClick(float x, float y) override;
    void Draw() override;

    GUI_TitleBar titleBar;
    GUIRect inner;
    std::vector<GUI_BattleReport*> rows;
    GUI_ScrollingWindow* scroller = nullptr;
    std::string emptyText;
    // Rows shown by the last Relayout.
    int shownRows = 0;

private:
    const SIM_CampaignState& campaign_;
};
