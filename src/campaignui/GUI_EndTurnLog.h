#pragma once
#include <vector>

#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_TextBatch.h"
#include "gui/GUI_TitleBar.h"
#include "gui/GUI_WindowBase.h"

class GUI_EndTurnStrip;
class GUI_ScrollingWindow;
class SIM_CampaignState;

// The right half of the end-of-turn dialog: every world whose loyalty or threat moved this
// turn, one strip each in the order of the worlds.
class GUI_EndTurnLog : public GUI_WindowBase, public GUI_OneOpen<GUI_EndTurnLog>
{
public:
    // The log of that campaign's turn.
    explicit GUI_EndTurnLog(const SIM_CampaignState& campaign);
    ~GUI_EndTurnLog() override;

    void Layout();
    void BuildStrips();
    void Relayout();
    void Draw() override;

    GUI_TextBatch textBatch;
    GUI_Interlace interlace;
    GUI_TitleBar titleBar;
    GUI_ScrollingWindow* scroller = nullptr;
    std::vector<GUI_EndTurnStrip*> strips;
    GUIRect inner;
    int shownStrips = 0;

private:
    const SIM_CampaignState& campaign_;
};
