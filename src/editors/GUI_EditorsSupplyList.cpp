/*
 * Shows a scenario's supply limits as a scrolling column of strips. RebuildStrips creates the
 * strips from the scenario, and PositionStrips attaches those that fit as child windows. Ownership
 * of a strip moves between the child windows and hidden_, while rows points at it in both states.
 */
#include "editors/GUI_EditorsSupplyList.h"

#include <algorithm>

#include "data/SIM_Scenario.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "frontend/GUI_SupplyLimitEditor.h"
#include "frontend/GUI_SupplyLimitStrip.h"
#include "frontend/GUI_SupplyLimits.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"

namespace
{
void OnEditSuppliesClicked(intptr_t)
{
    if (GUI_EditorsSupplyList::Live())
        OpenSupplyLimitEditor(GUI_EditorsSupplyList::Live()->scenario);
}
} // namespace

GUI_EditorsSupplyList::GUI_EditorsSupplyList(SIM_Scenario* edited)
    : GUI_EditorPanel("EDITOR_SUPPLYLIST_TITLE"), scenario(edited)
{
    AddListControls(OnEditSuppliesClicked, "EDITOR_SUPPLIES_EDIT", "EDITOR_SUPPLIES_EDIT_TOOLTIP");
}

GUI_EditorsSupplyList::~GUI_EditorsSupplyList() = default;

void GUI_EditorsSupplyList::Layout()
{
    PlaceListControls();
    RebuildStrips();
}

void GUI_EditorsSupplyList::RebuildStrips()
{
    // rows and hidden_ must restart empty together, since index i has to mean the same strip in
    // both.
    DeleteWindowRows(rows);
    hidden_.clear();
    if (scenario == nullptr)
        return;
    for (const auto& limit : scenario->supplyLimits)
    {
        // Limits that name no known module type get no row.
        if (SIM_ShipModuleType::GetModuleType(limit->name, false) == nullptr)
            continue;
        auto row = std::make_unique<GUI_SupplyLimitStrip>(limit->name, limit->count,
                                                          GUI_SupplyLimits::kDetailsForm);
        rows.push_back(row.get());
        hidden_.push_back(std::move(row));
    }
    PositionStrips();
}

void GUI_EditorsSupplyList::PositionStrips()
{
    // Every row comes off the children; the shown ones go back at their places.
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Only an attached strip is taken back; a detached one is already owned by hidden_[i].
        if (rows[i]->Parent() == this)
            hidden_[i] = RemoveChildWindow(rows[i]);
    }
    // Strips are 38 pixels high, 40 apart. In a panel 300 high they start at 24, 64 and so on to
    // 224, so six fit and the last ends at 262, above the button at 270.
    int y = rect.top + 24;
    int shown = 0;
    for (std::size_t i = 0; i < rows.size() && y <= rect.bottom - 70; ++i)
    {
        // Rows scrolled past are skipped without using up any height.
        if (static_cast<int>(i) < scroll->firstLine)
            continue;
        rows[i]->SetRect(static_cast<float>(rect.left + 4), static_cast<float>(y),
                         static_cast<float>(rect.right - 24), static_cast<float>(y + 38));
        AddChildWindow(std::move(hidden_[i]));
        y += 40;
        ++shown;
    }
    scroll->SetLines(static_cast<float>(rows.size()), static_cast<float>(shown));
}

void GUI_EditorsSupplyList::Draw()
{
    if (scroll->changed)
    {
        // Clears the flag first, then moves the strips before the children are drawn, so a scroll
        // shows in the same frame.
        scroll->changed = false;
        PositionStrips();
    }
    DrawOutlineAndTitle();
    DrawChildWindows();
    DrawButtons();
}
