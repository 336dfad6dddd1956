#pragma once
#include <vector>

#include "gui/GUI_Interlace.h"
#include "gui/GUI_TextBatch.h"
#include "gui/GUI_TitleBar.h"
#include "gui/GUI_WindowBase.h"

class GUI_EndTurnStrip;
class GUI_ScrollingWindow;
class SIM_CampaignState;

// The right half of the end-of-turn dialog: every world whose loyalty or threat moved this
// turn, one strip each in the order of the worlds.
class GUI_EndTurnLog : public GUI_WindowBase
{
public:
    // The log of that campaign's turn.
    explicit GUI_EndTurnLog(const SIM_CampaignState& campaign);
    ~GUI_EndTurnLog() override;

    static GUI_EndTurnLog* Live() { return live_; }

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

    static GUI_EndTurnLog* live_;
};
