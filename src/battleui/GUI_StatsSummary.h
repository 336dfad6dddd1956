#pragma once
#include <array>
#include <cstdint>

#include "battleui/StatsSummaryTotals.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_StatsSummaryStrip;

// The small modal dialog in front of the statistics browser naming the player's most and
// least damaging design and weapon type of the battle (by hull damage dealt).
class GUI_StatsSummary : public GUI_Dialog, public GUI_OneOpen<GUI_StatsSummary>
{
public:
    GUI_StatsSummary();
    ~GUI_StatsSummary() override;

    void Draw() override;

    static GUI_StatsSummary* Create();
    static void OnOk(intptr_t);

    StatsSummaryTotals totals;
    std::array<GUI_StatsSummaryStrip*, 4> strips{};

private:
    void Build();
    void LayoutStrips();
};
