/*
 * Lists a hull's figures and bonuses as child rows under one another. SetHull builds the whole
 * list, while FillBonusRows replaces just the bonus rows at its end, both for a new hull and after
 * scrolling. The child windows belong to the base class; rows, bonusRows and bonusScrollBar merely
 * point at them and must be kept in step with it.
 */
#include "fleet/GUI_HullData.h"

#include <algorithm>
#include <string>

#include "data/SIM_ShipHull.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DataItem.h"
#include "gui/GUI_ScrollingWindow.h"

GUI_HullData::GUI_HullData()
{
    SetName("HULLDATA");
    // The panel lies inside the picker's own area: the mouse and clicks go on to the picker,
    // its rows and its scroll bar.
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
}

GUI_HullData::~GUI_HullData() = default;

void GUI_HullData::SetHull(const SIM_ShipHull& shown)
{
    // Only the address is kept, and FillBonusRows reads through it later, so the hull must outlive
    // its use by this panel.
    hull = &shown;
    DeleteChildWindows();
    // The old children are gone, so the pointers to them are dropped before anything can follow
    // them.
    bonusScrollBar = nullptr;
    rows.clear();
    bonusRows.clear();

    const auto add =
        [this](const std::string& caption, const std::string& value, const std::string& tooltip)
    {
        auto* row =
            static_cast<GUI_DataItem*>(AddChildWindow(AddTextDataItem(caption, value, tooltip)));
        rows.push_back(row);
        return row;
    };
    const auto figure = [&](const char* key, const std::string& value)
    { add(GetString(key), value, GetString(std::string(key) + "_TOOLTIP")); };
    figure("HULLPICKER_COST", FormatText("%.2f", shown.cost));
    figure("HULLPICKER_POWERPRODUCED", FormatText("%.2f", shown.powerproduced));
    figure("HULLPICKER_LENGTH", FormatText("%d %s", static_cast<int>(shown.height),
                                           GetString("HULLPICKER_METERS").c_str()));
    figure("HULLPICKER_MODULES", FormatText("%d", shown.CountSlotsOfType(SIM_SlotType::STANDARD)));
    figure("HULLPICKER_HARDPOINTS", FormatText("%d", shown.CountSlotsOfType(SIM_SlotType::TURRET)));
    // The five figures, this blank row and the title take rows 0 to 6, so the bonuses start at row
    // 7, 140 pixels down.
    add("", "", "");
    add(GetString("HULLPICKER_BONUSES_TITLE"), "", "");

    const int bonuses = static_cast<int>(shown.bonuses.size());
    if (bonuses > kVisibleBonuses)
    {
        bonusScrollBar = MakeChildWindow<GUI_ScrollingWindow>();
        bonusScrollBar->SetLines(static_cast<float>(bonuses), static_cast<float>(kVisibleBonuses));
    }
    FillBonusRows();
}

void GUI_HullData::FillBonusRows()
{
    for (GUI_DataItem* row : bonusRows)
    {
        // The row leaves the display list first; ownership then passes to the local pointer, which
        // destroys the window at the end of each pass.
        std::erase(rows, row);
        std::unique_ptr<GUI_WindowBase> gone = RemoveChildWindow(row);
    }
    bonusRows.clear();
    if (hull == nullptr)
        return;
    // Without a scroll bar the list starts at the first bonus; a negative line is clamped before
    // the unsigned cast.
    const std::size_t first = bonusScrollBar != nullptr
                                  ? static_cast<std::size_t>(std::max(0, bonusScrollBar->firstLine))
                                  : 0;
    for (std::size_t i = first;
         i < hull->bonuses.size() && bonusRows.size() < static_cast<std::size_t>(kVisibleBonuses);
         ++i)
    {
        auto* row = static_cast<GUI_DataItem*>(AddChildWindow(
            AddTextDataItem(SIM_ShipHull::GetBonusDescription(hull->bonuses[i]), "", "")));
        rows.push_back(row);
        bonusRows.push_back(row);
    }
    Layout();
}

void GUI_HullData::Layout()
{
    for (std::size_t k = 0; k < rows.size(); ++k)
    {
        const float top = static_cast<float>(rect.top + kRowHeight * static_cast<int>(k));
        rows[k]->SetRect(static_cast<float>(rect.left), top, static_cast<float>(rect.right),
                         top + static_cast<float>(kRowHeight));
    }
    if (bonusScrollBar != nullptr)
    {
        // The bar is 60 pixels high, matching three rows of 20, and is measured from the panel's
        // bottom edge, unlike the rows, which are measured from its top.
        bonusScrollBar->SetRect(
            static_cast<float>(rect.right - 15), static_cast<float>(rect.bottom - 62),
            static_cast<float>(rect.right - 3), static_cast<float>(rect.bottom - 2));
    }
}

void GUI_HullData::Draw()
{
    if (!visible)
        return;
    if (bonusScrollBar != nullptr && bonusScrollBar->changed)
    {
        // Resetting the flag makes each scroll rebuild the rows once rather than on every draw.
        bonusScrollBar->changed = false;
        FillBonusRows();
    }
    // Repeated on each draw so that the rows follow the panel when its owner places it after
    // SetHull or moves it.
    Layout();
    DrawChildWindows();
    GetTextRenderer().Flush();
}
