/*
 * Runs the palette of modules that fit the current hull. A design passed to Refill is filtered
 * into modules_ for the current tab, and LayoutIcons builds icon windows for just the rows in
 * view. Scrolling only moves the scroll bar's first line and marks it changed; the next Draw
 * rebuilds the icons from there. Within Draw the order matters: the icons draw first and queue
 * their sprites, then the batches are drawn, and the tabs go on top.
 */
#include "fleet/GUI_ModulePicker.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"
#include "engine/SpriteFunctions.h"
#include "engine/StringTable.h"
#include "fleet/GUI_ModulePickerIcon.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonTab.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"

namespace
{

struct TabLabel
{
    const char* label;
    const char* tooltip;
};
// Indexed by tab number, so the order has to follow ModulePickerTab.
constexpr TabLabel kTabLabels[GUI_ModulePicker::kTabCount] = {
    {"MODULEPICKER_WEAPONSTAB", "MODULEPICKER_WEAPONSTAB_TOOLTIP"},
    {"MODULEPICKER_DEFENSESTAB", "MODULEPICKER_DEFENSESTAB_TOOLTIP"},
    {"MODULEPICKER_ENGINESTAB", "MODULEPICKER_ENGINESTAB_TOOLTIP"},
    {"MODULEPICKER_OTHERTAB", "MODULEPICKER_OTHERTAB_TOOLTIP"},
    {"MODULEPICKER_ALL", "MODULEPICKER_ALL_TOOLTIP"},
};
} // namespace

GUI_ModulePicker::GUI_ModulePicker(float left, float top) : GUI_Dialog(false)
{
    // The height follows the row count: two rows fewer at 62 each make 124, the difference between
    // 413 and 289.
    const bool shortScreen = ScreenSize().height < 768;
    rows_ = shortScreen ? 3 : 5;
    SetRect(left, top, left + 440.0f, top + (shortScreen ? 289.0f : 413.0f));
    SetTitle("SHIP_DESIGN_MODULEPICKER_TITLE");
    UpdateClientRect();
    // Whole pixels per tab: a client 430 wide gives 428 / 5 = 85, and the remainder stays free at
    // the right.
    const int tabWidth = (clientRect.right - clientRect.left - 2) / kTabCount;
    for (int i = 0; i < kTabCount; ++i)
    {
        // The loop index becomes the button's argument, which OnTabButton casts back to a
        // ModulePickerTab.
        GUI_ButtonTab* tab = MakeButton<GUI_ButtonTab>(&OnTabButton, kTabLabels[i].label, i);
        tab->SetTooltip(GetString(kTabLabels[i].tooltip), GUI_Tooltip::kButtonDelay);
        const int x = clientRect.left + 2 + i * tabWidth;
        tab->SetRect(static_cast<float>(x), static_cast<float>(clientRect.top + 2),
                     static_cast<float>(x + tabWidth), static_cast<float>(clientRect.top + 36));
        tabs_[static_cast<std::size_t>(i)] = tab;
    }
    // Matches the initial tab_, Weapons. The grid itself stays empty until Refill is called.
    tabs_[0]->selected = true;
    boxTexture = "border_depth.dds";
    // The tabs are drawn over the icons.
    drawButtons = false;
    scrollBar_ = MakeChildWindow<GUI_ScrollingWindow>();
    scrollBar_->SetRect(
        static_cast<float>(clientRect.right - 17), static_cast<float>(clientRect.top + 34),
        static_cast<float>(clientRect.right - 2), static_cast<float>(clientRect.bottom - 5));
    SetName("SHIPDESIGN_MODULEPICKER");
}

std::vector<SIM_ShipModuleType*> GUI_ModulePicker::OfferedModules(const SIM_ShipDesign& design,
                                                                  ModulePickerTab tab)
{
    std::vector<SIM_ShipModuleType*> unlocked;
    std::vector<SIM_ShipModuleType*> locked;
    // Without a hull there is no size or race to match, so the offer is empty.
    if (design.hull == nullptr)
    {
        return unlocked;
    }
    const std::string race = design.hull->GetRaceName();
    VLT_ASSERT(!race.empty());
    for (SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        // The tab's number is compared directly with the category's, so the two enums must keep
        // the same values for the first four tabs.
        const bool inTab =
            tab == ModulePickerTab::All ||
            static_cast<std::int32_t>(type->category) == static_cast<std::int32_t>(tab);
        // A type must match the hull's size class exactly and be visible; one with a restriction
        // is offered only to the race it names.
        if (!inTab || type->size != design.hull->GetClass() || !type->IsVisible() ||
            (!type->restricted.empty() && type->restricted != race))
        {
            continue;
        }
        (type->GetUnlockable().IsLocked() ? locked : unlocked).push_back(type);
    }
    // Equal positions keep registry order: 3, 1, 3 becomes 1, 3, 3 with the two 3s in their old
    // order. Locked types are not sorted and are appended afterwards.
    std::stable_sort(unlocked.begin(), unlocked.end(),
                     [](const SIM_ShipModuleType* a, const SIM_ShipModuleType* b)
                     { return a->uisortpos < b->uisortpos; });
    unlocked.insert(unlocked.end(), locked.begin(), locked.end());
    return unlocked;
}

void GUI_ModulePicker::Refill(const SIM_ShipDesign& design)
{
    design_ = &design;
    // With no hull the last size class is kept, while the module list becomes empty.
    if (design.hull != nullptr)
    {
        sizeClass = design.hull->GetClass();
    }
    modules_ = OfferedModules(design, tab_);
    // Back to the top before the layout, which reads the first line to choose its icons; an old
    // position could lie beyond a shorter list.
    scrollBar_->firstLine = 0;
    LayoutIcons(true);
}

// tab_ has to be set before Refill, which filters by it. With no current design the button changes
// but the icons stay until the next Refill.
void GUI_ModulePicker::SelectTab(ModulePickerTab tab)
{
    for (GUI_ButtonTab* button : tabs_)
    {
        button->selected = false;
    }
    GetUsageMetrics().SetFlag("modulepickertab", true);
    tab_ = tab;
    tabs_[static_cast<std::size_t>(tab)]->selected = true;
    const SIM_ShipDesign* design = GetShipDesignGUI().CurrentDesign();
    if (design != nullptr)
    {
        Refill(*design);
    }
}

void GUI_ModulePicker::OnTabButton(intptr_t tab)
{
    // The number is used as an index into tabs_, so anything outside 0 to 4 is ignored, as is a
    // call with no picker open.
    if (Live() != nullptr && tab >= 0 && tab < kTabCount)
    {
        Live()->SelectTab(static_cast<ModulePickerTab>(tab));
    }
}

int GUI_ModulePicker::FirstRow() const
{
    return scrollBar_->firstLine;
}

void GUI_ModulePicker::DeleteIcons()
{
    // Queued sprites belong to the icons about to go.
    for (std::vector<CTexturedSprite*>& batch : batches_)
    {
        batch.clear();
    }
    DeleteWindowRows(icons_);
}

// Replaces the icon windows with those for the rows in view. It relies on DeleteIcons leaving
// icons_ empty, because the vector's size serves as both the count against capacity and the next
// grid position.
void GUI_ModulePicker::LayoutIcons(bool grow)
{
    DeleteIcons();
    // A first row of 2 starts at module 12, with six to a row.
    const std::size_t first = static_cast<std::size_t>(std::max(0, FirstRow()) * kColumns);
    const std::size_t capacity = static_cast<std::size_t>(kColumns * rows_);
    const int clientWidth = clientRect.right - clientRect.left;
    // Centres the grid: six cells take 372, so a client 430 wide leaves 29 on each side.
    const int x0 = clientRect.left + (clientWidth - kColumns * kCell) / 2;
    const int top = clientRect.top + 34;
    for (std::size_t i = first; i < modules_.size() && icons_.size() < capacity; ++i)
    {
        auto* icon = MakeChildWindow<GUI_ModulePickerIcon>();
        icon->Build(*modules_[i], grow);
        const int k = static_cast<int>(icons_.size());
        // The ninth icon, k = 8, lands in column 2 of row 1, at x0 + 124 and top + 62.
        const float left = static_cast<float>(x0 + kCell * (k % kColumns));
        const float iconTop = static_cast<float>(top + kCell * (k / kColumns));
        icon->SetRect(left, iconTop, left + kCell, iconTop + kCell);
        AddChild(icon);
        icons_.push_back(icon);
    }
    // Rounds up so that a part-filled row counts: 13 modules give 18 / 6 = 3 rows, and none give
    // 0.
    const int totalRows = (static_cast<int>(modules_.size()) + kColumns - 1) / kColumns;
    scrollBar_->SetLines(static_cast<float>(totalRows), static_cast<float>(rows_));
}

// Moves the first line within the bar's range. At either end nothing changes, so there is no sound
// and no rebuild. std::clamp needs maxFirstLine to be at least 0.
void GUI_ModulePicker::Scroll(int rows)
{
    const int next = std::clamp(FirstRow() + rows, 0, scrollBar_->maxFirstLine);
    if (next == FirstRow())
    {
        return;
    }
    scrollBar_->firstLine = next;
    scrollBar_->changed = true;
    GetSoundManager().PlayGuiSound(kGuiSoundButton);
}

void GUI_ModulePicker::OnWheelUp()
{
    Scroll(-1);
}

void GUI_ModulePicker::OnWheelDown()
{
    Scroll(1);
}

void GUI_ModulePicker::Queue(PickerBatch batch, CTexturedSprite& sprite)
{
    batches_[static_cast<std::size_t>(batch)].push_back(&sprite);
}

void GUI_ModulePicker::DrawBatches()
{
    // The array order is the drawing order, so frames lie under the module icons and padlocks over
    // them.
    for (std::vector<CTexturedSprite*>& batch : batches_)
    {
        DrawSpriteBatch(batch);
    }
}

void GUI_ModulePicker::Draw()
{
    // The rebuild comes before any drawing because it deletes icons and clears the batches. It
    // passes false for grow, where Refill passes true.
    if (scrollBar_->changed)
    {
        scrollBar_->changed = false;
        LayoutIcons(false);
    }
    scrollBar_->SetRect(
        static_cast<float>(clientRect.right - 17), static_cast<float>(clientRect.top + 34),
        static_cast<float>(clientRect.right - 2), static_cast<float>(clientRect.bottom - 5));
    GUI_Dialog::Draw();
    DrawBox(GUI_BattleTextures::kDialogClient, 32, 1, true, clientRect.left, clientRect.top,
            clientRect.right, clientRect.bottom);
    // Drawing the children lets the icons queue their sprites, so DrawBatches must follow it in
    // the same frame.
    DrawChildWindows();
    DrawBatches();
    interlace_.Draw(clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
    DrawButtons();
}
