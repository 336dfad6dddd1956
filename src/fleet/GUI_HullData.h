#pragma once
#include <vector>

#include "gui/GUI_WindowBase.h"

class GUI_DataItem;
class GUI_ScrollingWindow;
class SIM_ShipHull;

// The hull picker's data panel: one row a figure of the hull (cost, power, length, module
// slots, hardpoints), each with its tooltip, then a blank row, the bonuses' title and the
// hull's bonuses, three at a time with a scroll bar beside them when it has more. Every row
// is a child window; the owner places the panel and draws it as a child window.
class GUI_HullData : public GUI_WindowBase
{
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kVisibleBonuses = 3;

    GUI_HullData();
    ~GUI_HullData() override;

    void Draw() override;

    // Rebuilds the rows for the hull.
    void SetHull(const SIM_ShipHull& hull);

    // Every row in display order, and the ones now showing bonuses.
    std::vector<GUI_DataItem*> rows;
    std::vector<GUI_DataItem*> bonusRows;
    // Only for a hull with more bonuses than the panel shows.
    GUI_ScrollingWindow* bonusScrollBar = nullptr;
    const SIM_ShipHull* hull = nullptr;

private:
    // The bonus rows from the scroll bar's first line on.
    void FillBonusRows();
    // Row k at k rows below the panel's top; the scroll bar beside the last three.
    void Layout();
};
