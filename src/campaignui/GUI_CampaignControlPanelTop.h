#pragma once
#include "gui/GUI_WindowBase.h"

// The top panel of the star map with the campaign's counters. A stand-in until the counters
// arrive: it draws its frame at the width the counters will need.
class GUI_CampaignControlPanelTop : public GUI_WindowBase
{
public:
    // 6 counters, 7 from 1280 pixels across, 9 from 1600.
    static int CounterCount(int screenWidth);
    void LayoutCounters(int count) { counterCount = count; }
    void Draw() override;

    int counterCount = 0;
};
