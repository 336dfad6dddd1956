/*
 * Fills a grid of six columns and two rows with one button per series, placed by its index and
 * pointed back at this key so that a click can report to it.
 */
#include "battleui/GUI_GraphKey.h"

#include "battleui/GUI_GraphKeyButton.h"
#include "battleui/GUI_Stat_TimeGraph.h"
#include "engine/StringTable.h"

void GUI_GraphKey::Build(GUI_Stat_TimeGraph& owner)
{
    graph = &owner;
    DeleteButtons();
    // Whole pixels only: a width of 500 gives columns of 83 and leaves 2 pixels over at the right.
    const int w = width / 6;
    for (int series = 0; series < 12; ++series)
    {
        const GUI_Stat_TimeGraph::SeriesInfo& info = GUI_Stat_TimeGraph::Series(series);
        auto* button = MakeButton<GUI_GraphKeyButton>(info.labelKey, info.colour);
        const int column = series % 6;
        const int row = series / 6;
        const float left = static_cast<float>(rect.left + column * w);
        const float top = static_cast<float>(rect.top + row * 20);
        button->SetRect(left, top, left + static_cast<float>(w), top + 20.0f);
        const std::string tooltipKey = std::string(info.labelKey) + "_TT";
        button->SetTooltip(GetString(tooltipKey), 60);
        button->key = this;
        buttons[series] = button;
    }
}
