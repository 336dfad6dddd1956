/*
 * Edits a scenario's supply limits on copies. The constructor makes one entry per module type, and
 * RebuildStrips creates child windows for just those entries that pass the filters and fit the
 * scrolled view. The filter boxes and the scroller both lead back to RebuildStrips, while the
 * entries stay, so edits to hidden or scrolled-out modules are kept. Save writes the entries back
 * to the scenario and closes the dialog.
 */
#include "frontend/GUI_SupplyLimitEditor.h"

#include "data/SIM_Scenario.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_FrontendHooks.h"
#include "frontend/GUI_SupplyLimitEditorStrip.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// The button handlers look up the open editor instead of holding a pointer to it, so a call
// without one does nothing.
void OnSupplyLimitSave(intptr_t)
{
    if (GUI_SupplyLimitEditor::Live())
        GUI_SupplyLimitEditor::Live()->Save();
}

void OnSupplyClassFilterClicked(intptr_t index)
{
    if (GUI_SupplyLimitEditor::Live())
        GUI_SupplyLimitEditor::Live()->ToggleClassFilter(static_cast<int>(index));
}

void OnSupplyCategoryFilterClicked(intptr_t index)
{
    if (GUI_SupplyLimitEditor::Live())
        GUI_SupplyLimitEditor::Live()->ToggleCategoryFilter(static_cast<int>(index));
}

// Describes one filter box. The index counts size classes or categories depending on sizeClass;
// column is an offset from the dialog's left edge, and row counts from 1.
struct FilterBox
{
    const char* key;
    int index;
    bool sizeClass;
    int column;
    int row;
};
// The indices must match the module types' size and category values, because RebuildStrips looks
// up the shown flags with those.
constexpr FilterBox kFilterBoxes[] = {
    {"SUPPLY_FILTER_FIGHTER", 2, true, 200, 1},   {"SUPPLY_FILTER_FRIGATE", 1, true, 200, 2},
    {"SUPPLY_FILTER_CRUISER", 0, true, 200, 3},   {"SUPPLY_FILTER_WEAPONS", 0, false, 450, 1},
    {"SUPPLY_FILTER_DEFENSES", 1, false, 450, 2}, {"SUPPLY_FILTER_ENGINES", 2, false, 650, 1},
    {"SUPPLY_FILTER_OTHER", 3, false, 650, 2},
};
} // namespace

GUI_SupplyLimitEditor::GUI_SupplyLimitEditor(SIM_Scenario& edited)
    : GUI_Dialog(true), scenario(&edited)
{
    PlaceElement(*this, 0, 0, 1000, 650);
    CentreOnScreen();
    // Set before the client rect is worked out, to keep the strip for the filter boxes and SAVE
    // free: the first row of boxes starts exactly 100 above the bottom edge.
    bottomBorder = 100.0f;
    UpdateClientRect();
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
    PlaceElement(*scroller, clientRect.right - 20, clientRect.top + 4, clientRect.right - 2,
                 clientRect.bottom - 4);
    for (SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        auto entry = std::make_unique<SupplyLimitEntry>();
        entry->moduleType = type;
        entry->limit = edited.GetSupplyLimit(type->name);
        entries.push_back(std::move(entry));
    }
    // Needs the scroller and the entries, so it comes after both.
    RebuildStrips();
    MakeModal();
    SetTitle("SUPPLY_LIMIT_EDITOR_TITLE");
    saveButton = MakeButton<GUI_ButtonText>(OnSupplyLimitSave, "SUPPLY_LIMIT_SAVE", 0);
    PlaceElement(*saveButton, rect.left + 10, rect.bottom - 30, rect.left + 160, rect.bottom - 10);
    for (const FilterBox& filter : kFilterBoxes)
    {
        auto* box = MakeButton<GUI_CheckButton>(filter.sizeClass ? OnSupplyClassFilterClicked
                                                                 : OnSupplyCategoryFilterClicked,
                                                filter.key, filter.index);
        // Matches the shown flags, which all start as true.
        box->ticked = true;
        const int left = rect.left + filter.column;
        const int top = rect.bottom - 130 + 30 * filter.row;
        PlaceElement(*box, left, top, left + 180, top + 30);
        if (filter.sizeClass)
            classBoxes[static_cast<size_t>(filter.index)] = box;
        else
            categoryBoxes[static_cast<size_t>(filter.index)] = box;
    }
}

GUI_SupplyLimitEditor::~GUI_SupplyLimitEditor() = default;

void GUI_SupplyLimitEditor::ToggleClassFilter(int sizeClass)
{
    if (sizeClass < 0 || sizeClass >= 3)
        return;
    const size_t i = static_cast<size_t>(sizeClass);
    classShown[i] = !classShown[i];
    // The tick is copied from the flag rather than toggled by itself, so the two cannot drift
    // apart.
    classBoxes[i]->ticked = classShown[i];
    RebuildStrips();
}

void GUI_SupplyLimitEditor::ToggleCategoryFilter(int category)
{
    if (category < 0 || category >= 4)
        return;
    const size_t i = static_cast<size_t>(category);
    categoryShown[i] = !categoryShown[i];
    categoryBoxes[i]->ticked = categoryShown[i];
    RebuildStrips();
}

void GUI_SupplyLimitEditor::RebuildStrips()
{
    DeleteWindowRows(strips);
    // The 22 pixels on the right are left to the scroller. A client area 983 wide gives 961 / 3 =
    // 320 per column.
    const int w = (clientRect.right - clientRect.left - 22) / kColumns;
    int y = clientRect.top + 4;
    // Whole rows are skipped: with firstLine at 2, the first six entries that pass the filters get
    // no strip.
    const int first = scroller->firstLine * kColumns;
    int shownCount = 0;
    int rowsPlaced = 0;
    int column = 0;
    for (const auto& entry : entries)
    {
        const SIM_ShipModuleType* type = entry->moduleType;
        if (!classShown[static_cast<size_t>(type->size)] ||
            !categoryShown[static_cast<size_t>(type->category)])
            continue;
        // Counted before the position check, so the scroller learns the full number, including
        // entries above and below the view.
        const int k = shownCount++;
        if (k < first || y >= clientRect.bottom - 45)
            continue;
        auto* strip = MakeChildWindow<GUI_SupplyLimitEditorStrip>(entry.get());
        const int left = clientRect.left + column * w;
        // The last column runs to the scroller's margin and takes up the pixels lost in the
        // division, 321 instead of 320 in the case above.
        const int right = column == kColumns - 1 ? clientRect.right - 22 : left + w;
        PlaceElement(*strip, left, y, right, y + 41);
        strips.push_back(strip);
        // Counted at a row's first strip, so a partly filled last row counts too.
        if (column == 0)
            ++rowsPlaced;
        if (++column == kColumns)
        {
            column = 0;
            y += 45;
        }
    }
    // Rounds up to whole rows: seven entries make (7 + 2) / 3 = 3 lines.
    scroller->SetLines(static_cast<float>((shownCount + kColumns - 1) / kColumns),
                       static_cast<float>(rowsPlaced));
}

void GUI_SupplyLimitEditor::Save()
{
    // Cleared first, so a limit that was taken away in the editor also disappears from the
    // scenario.
    scenario->ClearSupplyLimits();
    for (const auto& entry : entries)
        if (entry->limit != -1)
            scenario->AddSupplyLimit(entry->moduleType->name, entry->limit);
    // The scenario editor rebuilds its own list of limits.
    FrontendHooks()->SupplyLimitsSaved();
    // Has to stay last, as this object must not be used after it.
    GetWindowManager().DeleteWindow(this);
}

void GUI_SupplyLimitEditor::Draw()
{
    if (!visible)
        return;
    if (scroller->changed)
    {
        // The flag is cleared and the strips rebuilt before drawing, so a scroll shows in the same
        // frame.
        scroller->changed = false;
        RebuildStrips();
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace, 16.0f);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    text.Flush();
}

GUI_SupplyLimitEditor* OpenSupplyLimitEditor(SIM_Scenario* scenario)
{
    ReportAssertFailure(scenario != nullptr, "GUI_SupplyLimitEditor", 141);
    // Comes before the null check, so a call without a scenario still closes the open editor.
    GUI_SupplyLimitEditor::CloseLive();
    if (!scenario)
        return nullptr;
    return GetWindowManager().Open<GUI_SupplyLimitEditor>(*scenario);
}
