/*
 * Shows the lockable items of one tab in a scrolling grid, with the details of the selected one,
 * and sells them for points. RefreshPoints and SelectTab both run BuildIcons, which makes new
 * icons, and then LayoutIcons, which places those in view and selects the first; SelectIcon fills
 * in the details and sets the buy button. Buy changes the points and the lock and goes through the
 * same rebuild, so an icon pointer taken before a rebuild must not be used after it.
 */
#include "frontend/GUI_UnlockWindow.h"

#include <algorithm>

#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_Unlockable.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_HullData.h"
#include "fleet/ModuleDataValue.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_UnlockDataRow.h"
#include "frontend/GUI_UnlockIcon.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonTab.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"

namespace
{
constexpr const char* kTabKeys[3] = {"UNLOCKSHOP_MODULESTAB", "UNLOCKSHOP_HULLSTAB",
                                     "UNLOCKSHOP_RACESTAB"};

// Buttons call plain functions, so the window is reached through Live(), which is tested for null;
// the number given to MakeButton comes back as the tab.
void OnUnlockTabClicked(intptr_t tab)
{
    if (GUI_UnlockWindow::Live())
        GUI_UnlockWindow::Live()->SelectTab(static_cast<int>(tab));
}

void OnUnlockSelectedClicked(intptr_t)
{
    GUI_UnlockWindow* window = GUI_UnlockWindow::Live();
    if (window && window->selected)
        window->Buy();
}

bool BelongsToTab(SIM_UnlockableKind kind, int tab)
{
    switch (tab)
    {
    case GUI_UnlockWindow::ModulesTab:
        return kind == SIM_UnlockableKind::MODULE;
    case GUI_UnlockWindow::HullsTab:
        return kind == SIM_UnlockableKind::HULL;
    case GUI_UnlockWindow::RacesTab:
        return kind == SIM_UnlockableKind::RACE;
    default:
        return false;
    }
}

const char* ClassKey(SIM_ShipClass shipClass, bool hull)
{
    switch (shipClass)
    {
    case SIM_ShipClass::CRUISER:
        return hull ? "UNLOCK_SHIPHULL_CRUISER" : "UNLOCK_MODULE_CRUISER";
    case SIM_ShipClass::FRIGATE:
        return hull ? "UNLOCK_SHIPHULL_FRIGATE" : "UNLOCK_MODULE_FRIGATE";
    // Any class other than cruiser and frigate gets the fighter texts.
    default:
        return hull ? "UNLOCK_SHIPHULL_FIGHTER" : "UNLOCK_MODULE_FIGHTER";
    }
}
} // namespace

GUI_UnlockWindow::GUI_UnlockWindow() : GUI_Dialog(false)
{
    PlaceElement(*this, 0, 0, kWidth, kHeight);
    CentreOnScreen();
    UpdateClientRect();
    grid = {rect.left + 10, rect.top + 100, rect.right - 450, rect.bottom - 10};
    details = {grid.right + 10, rect.top + 100, rect.right - 10, rect.bottom - 10};
    const int cx = (rect.left + rect.right) / 2;
    pointsRect = {cx - 150, rect.top + 40, cx + 150, rect.top + 75};
    SetTitle("UNLOCK_TITLE");
    pointsLabel = GetString("UNLOCK_POINTS");
    alreadyUnlocked = GetString("UNLOCK_ALREADYUNLOCKED");

    buyButton = MakeButton<GUI_ButtonText>(OnUnlockSelectedClicked, "UNLOCK_SELECTED", 0);
    buyButton->SetTooltip(GetString("UNLOCK_SELECTED_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    PlaceElement(*buyButton, details.left + 10, details.bottom - 30, details.right - 10,
                 details.bottom - 10);

    picture.width = 64.0f;
    picture.height = 64.0f;
    picture.SetPosition(static_cast<float>(details.left + 42),
                        static_cast<float>(details.top + 72));
    // The picture is placed by its centre, so it runs from 40 to 104 below the top of the details.
    // The header then ends at 139 and the first line starts at 140, which is also where AddDataRow
    // starts its rows.
    const int pictureTop = details.top + 72 - 32;
    const int pictureBottom = pictureTop + 64;
    header = {details.left + 8, details.top + 8, details.right - 8, pictureBottom + 35};
    // The limit on lineCount keeps the writes inside the array; the limit on y stops the lines at
    // the bottom of the details.
    for (int y = pictureBottom + 36; y <= details.bottom - 18 && lineCount < kMaxLines; y += 20)
        lines[static_cast<size_t>(lineCount++)] = {details.left + 5, y, details.right - 5, y + 20};

    scroller = MakeChildWindow<GUI_ScrollingWindow>();
    PlaceElement(*scroller, grid.right - 17, grid.top + 34, grid.right - 2, grid.bottom - 5);
    // The mark of honour points beside the price: the padlock is for items still locked.
    lock.SetTexture("honour_points.dds");
    lock.width = 24.0f;
    lock.height = 24.0f;
    lock.SetPosition(static_cast<float>(details.right - 20), static_cast<float>(details.top + 47));

    const int c = (grid.right - grid.left) / 3;
    for (int i = 0; i < 3; ++i)
    {
        GUI_ButtonTab* tab = MakeButton<GUI_ButtonTab>(OnUnlockTabClicked, kTabKeys[i], i);
        tab->SetTooltip(GetString(std::string(kTabKeys[i]) + "_TOOLTIP"),
                        GUI_Tooltip::kButtonDelay);
        PlaceElement(*tab, grid.left + 2 + i * c, grid.top + 2, grid.left + 2 + (i + 1) * c,
                     grid.top + 36);
        tabs[static_cast<size_t>(i)] = tab;
    }
    // RefreshPoints fills the grid but does not touch the tab buttons, so the first one is marked
    // here.
    tabs[0]->selected = true;
    // Must come last, as it uses the scroller, the buy button and the rectangles set up above.
    RefreshPoints();
}

// Rebuilds the icons as well as the number, because the points decide which frames are brown. This
// also scrolls back to the top and selects the first icon.
void GUI_UnlockWindow::RefreshPoints()
{
    pointsNumber = FormatThousands(GetHighScores().GetPoints());
    BuildIcons();
    LayoutIcons();
}

void GUI_UnlockWindow::SelectTab(int tab)
{
    currentTab = tab;
    for (int i = 0; i < 3; ++i)
        tabs[static_cast<size_t>(i)]->selected = i == tab;
    BuildIcons();
    LayoutIcons();
}

// Removes what ShowDetails added for the selected icon. The texts and the buy button keep their
// state until SelectIcon or LayoutIcons sets them.
void GUI_UnlockWindow::ClearSelection()
{
    DeleteWindowRows(dataRows);
    if (hullData)
    {
        // Taking the panel out of the children hands over its ownership, so it is destroyed at the
        // end of this block.
        std::unique_ptr<GUI_WindowBase> gone = RemoveChildWindow(hullData);
        hullData = nullptr;
    }
    selected = nullptr;
}

void GUI_UnlockWindow::BuildIcons()
{
    if (SIM_ShipModuleType::AllModuleTypes.Count() == 0)
        SIM_ShipModuleType::LoadAllModuleTypes();
    // The selection and shownIcons point to icons that are about to be deleted, so both are
    // dropped first.
    ClearSelection();
    shownIcons.clear();
    DeleteWindowRows(allIcons);

    std::vector<GUI_UnlockIcon*> locked;
    std::vector<GUI_UnlockIcon*> unlocked;
    for (SIM_Unlockable* item : SIM_Unlockable::AllUnlockables.Items())
    {
        if (!item->IsLockable() || !BelongsToTab(item->GetKind(), currentTab))
            continue;
        auto* icon = MakeChildWindow<GUI_UnlockIcon>(*this, item);
        // An icon has no place yet and stays hidden until LayoutIcons gives it one.
        icon->visible = false;
        (item->IsLocked() ? locked : unlocked).push_back(icon);
    }
    // Locked items come first, cheapest at the front, and equal prices keep their order: costs of
    // 300, 100 and 200 become 100, 200, 300. The unlocked ones follow in the order of the item
    // list.
    std::stable_sort(locked.begin(), locked.end(),
                     [](GUI_UnlockIcon* a, GUI_UnlockIcon* b)
                     { return a->unlockable->GetUnlockCost() < b->unlockable->GetUnlockCost(); });
    allIcons = locked;
    allIcons.insert(allIcons.end(), unlocked.begin(), unlocked.end());
    scroller->firstLine = 0;
}

void GUI_UnlockWindow::LayoutIcons()
{
    for (GUI_UnlockIcon* icon : shownIcons)
        icon->visible = false;
    shownIcons.clear();
    const int skip = scroller->firstLine * kIconsPerRow;
    int x = grid.left + 10;
    int y = grid.top + 35;
    // Starts at 1 for the row being filled; an empty grid is reported as 0 below.
    int rows = 1;
    for (size_t index = 0; index < allIcons.size(); ++index)
    {
        if (static_cast<int>(index) < skip)
            continue;
        // 74 is an icon's 64 and a margin of 10, so a row is placed only if it ends above that
        // margin.
        if (y >= grid.bottom - 74)
            break;
        GUI_UnlockIcon* icon = allIcons[index];
        PlaceElement(*icon, x, y, x + GUI_UnlockIcon::kSize, y + GUI_UnlockIcon::kSize);
        icon->visible = true;
        shownIcons.push_back(icon);
        x += GUI_UnlockIcon::kSize;
        // Here a row ends by position, while skip and total count kIconsPerRow icons to a row. The
        // grid's width and that constant must agree, or scrolling would skip or repeat icons.
        if (x > grid.right - 74)
        {
            x = grid.left + 10;
            y += GUI_UnlockIcon::kSize;
            // A new row counts only if it fits and an icon is left to fill it, so a last row that
            // is exactly full adds no empty one.
            if (y < grid.bottom - 74 && index + 1 < allIcons.size())
                ++rows;
        }
    }
    const int total = (static_cast<int>(allIcons.size()) + kIconsPerRow - 1) / kIconsPerRow;
    scroller->SetLines(static_cast<float>(total),
                       static_cast<float>(shownIcons.empty() ? 0 : rows));
    // Without this, SelectIcon would return early when the first icon is already selected and
    // leave its details and buy button as they were. It also means that scrolling moves the
    // selection to the first icon in view.
    ClearSelection();
    if (!shownIcons.empty())
        SelectIcon(shownIcons.front());
    else
        buyButton->enabled = false;
}

// Fills the left column from the top and then the right one: index kMaxLines lands on the first
// line at the right, kMaxLines + 2 on the third.
void GUI_UnlockWindow::AddDataRow(const std::string& caption, const std::string& value)
{
    const int index = static_cast<int>(dataRows.size());
    const int centre = (details.left + details.right) / 2;
    const int y = header.bottom + 1 + 20 * (index % kMaxLines);
    auto* row = MakeChildWindow<GUI_UnlockDataRow>(caption, value);
    if (index < kMaxLines)
        PlaceElement(*row, details.left + 2, y, centre - 2, y + 18);
    else
        PlaceElement(*row, centre + 2, y, details.right - 2, y + 18);
    dataRows.push_back(row);
}

// Adds rows or a hull panel without removing earlier ones, so ClearSelection must run first, as it
// does in SelectIcon.
void GUI_UnlockWindow::ShowDetails(GUI_UnlockIcon& icon)
{
    if (icon.race)
    {
        picture.ChangeTexture(icon.unlockable->GetTexture());
        descriptionText = GetString("UNLOCK_RACE_DESCRIPTION");
        titleText = icon.race->guiname;
        typeText = GetString("UNLOCK_RACE_TYPE");
    }
    else if (icon.hull)
    {
        const SIM_ShipHull& hull = *icon.hull;
        picture.ChangeTexture(hull.GetSprite());
        typeText = GetString(ClassKey(hull.GetClass(), true));
        descriptionText = GetString("UNLOCK_SHIPHULL_DESCRIPTION");
        titleText = hull.GetGuiName();
        // The hull picker's own panel, over the ten lines.
        hullData = MakeChildWindow<GUI_HullData>();
        hullData->SetHull(hull);
        if (lineCount > 0)
        {
            const GUIRect& first = lines[0];
            const GUIRect& last = lines[static_cast<size_t>(lineCount - 1)];
            // The panel reaches from the top left of the first line to the bottom right of the
            // last.
            PlaceElement(*hullData, first.left, first.top, last.right, last.bottom);
        }
    }
    else if (icon.moduleType)
    {
        const SIM_ShipModuleType& type = *icon.moduleType;
        for (const SIM_ModuleDataItem& item : type.GetDataItems())
            AddDataRow(GetString(ModuleDataValue::CaptionKey(item.name)),
                       ModuleDataValue::Text(type, item.name, item.type, item.multiplier));
        picture.ChangeTexture(type.GetIcon());
        typeText = GetString(ClassKey(type.size, false));
        descriptionText = type.GetDescription();
        titleText = type.guiname;
    }
}

void GUI_UnlockWindow::SelectIcon(GUI_UnlockIcon* icon)
{
    if (!icon || icon == selected)
        return;
    ClearSelection();
    // The note is about the purchase just made, so it goes when another icon is selected.
    // Selecting the same icon again returns above and keeps it.
    boughtNote.clear();
    selected = icon;
    ShowDetails(*icon);
    const SIM_Unlockable* item = icon->unlockable;
    // A locked item shows the button, switched off if the points or the hull's race do not allow
    // the purchase. For an unlocked item it is hidden, because Draw writes a text in its place.
    if (item && item->IsLocked())
    {
        buyButton->visible = true;
        buyButton->enabled =
            GetHighScores().GetPoints() >= item->GetUnlockCost() && !icon->unavailable;
    }
    else
    {
        buyButton->visible = false;
        buyButton->enabled = false;
    }
    costNumber = item ? FormatThousands(item->GetUnlockCost()) : std::string();
}

void GUI_UnlockWindow::Buy()
{
    if (!selected || !selected->unlockable)
        return;
    // The rebuild below deletes the selected icon, so the item itself is held here and not reached
    // through selected again.
    SIM_Unlockable& item = *selected->unlockable;
    SIM_HighScores& scores = GetHighScores();
    // The button stays off in these cases; the check keeps a stray call harmless.
    if (!item.IsLocked() || selected->unavailable || scores.GetPoints() < item.GetUnlockCost())
        return;
    // Paying and unlocking both come before RefreshPoints, which shows the new total, sorts by
    // lock state and chooses the frames.
    scores.SpendPoints(item.GetName(), item.GetUnlockCost());
    item.SetLocked(false);
    // Copied now, because RefreshPoints selects the first icon and so replaces titleText.
    const std::string boughtName = titleText;
    RefreshPoints();
    // The bought item stays selected (it has moved among the unlocked ones): the next item
    // for sale, with its Unlock button under the pointer, would invite a second purchase
    // the player never meant.
    for (GUI_UnlockIcon* icon : allIcons)
    {
        if (icon->unlockable != &item)
            continue;
        // The unlocked items stand after all locked ones, so the bought one may be out of view and
        // need scrolling to.
        if (std::find(shownIcons.begin(), shownIcons.end(), icon) == shownIcons.end())
        {
            const auto index = std::find(allIcons.begin(), allIcons.end(), icon) - allIcons.begin();
            // Dividing the index by the row length gives its row: with 5 to a row, index 23 is in
            // row 4. The minimum stops at the scroller's last allowed first line.
            scroller->firstLine =
                std::min(static_cast<int>(index) / kIconsPerRow, scroller->maxFirstLine);
            LayoutIcons();
        }
        // Does nothing if LayoutIcons has just selected this icon as the first in view.
        SelectIcon(icon);
        break;
    }
    // Set after SelectIcon, which clears the note.
    boughtNote = GetString("UNLOCK_BOUGHT");
    ReplaceTextToken("<ITEM>", boughtName, boughtNote);
}

void GUI_UnlockWindow::Draw()
{
    if (!visible)
        return;
    GUI_Dialog::Draw();
    for (const GUIRect& box : {details, grid})
        DrawBox(GUI_BattleTextures::kDialogClient, 32, 1.0f, true, box.left, box.top, box.right,
                box.bottom);
    DrawBox(GUI_BattleTextures::kDialogClient, 16, 1.0f, true, pointsRect.left, pointsRect.top,
            pointsRect.right, pointsRect.bottom);
    for (const GUIRect& box : {details, grid, pointsRect})
        DrawInterlace(box.left, box.top, box.right, box.bottom);
    // A scroll is handled before the details are drawn, since LayoutIcons changes the selection
    // they show.
    if (scroller->changed)
    {
        scroller->changed = false;
        LayoutIcons();
    }
    PlaceElement(*scroller, grid.right - 17, grid.top + 34, grid.right - 2, grid.bottom - 5);

    LibTextRenderer& text = GetTextRenderer();
    if (selected)
    {
        DrawBoxTextured("textbox_darken.dds", 16, 0.5f, header.left, header.top, header.right,
                        header.bottom);
        picture.Draw();
        text.SetFont("cwfont20.dds", 20.0f);
        text.DrawText(LibTextRenderer::AlignLeft, AbbreviateText(titleText),
                      static_cast<float>(details.left + 10), static_cast<float>(details.top + 10),
                      0xFFFFFFFF);
        text.Flush();
        // The striped lines go down before the child windows, so that the data rows or the hull
        // panel lie on top of them.
        for (int k = 0; k < lineCount; ++k)
        {
            const GUIRect& line = lines[static_cast<size_t>(k)];
            DrawBox(k % 2 == 0 ? GUI_BattleTextures::kHighlight
                               : GUI_BattleTextures::kHighlightBlack,
                    8, 0.2f, true, line.left, line.top, line.right, line.bottom);
        }
        text.SetFont("zekton16.dds", 16.0f);
        // Takes the place of the hidden buy button. The purchase note is preferred for as long as
        // it is set.
        if (selected->unlockable && !selected->unlockable->IsLocked())
            text.DrawText(LibTextRenderer::AlignCentre,
                          boughtNote.empty() ? alreadyUnlocked : boughtNote,
                          static_cast<float>(details.left), static_cast<float>(details.bottom - 30),
                          0xFFFFFFFF, static_cast<float>(details.right - details.left));
        const float pictureRight = static_cast<float>(details.left + 42 + 32);
        const float pictureTop = static_cast<float>(details.top + 72 - 32);
        text.DrawText(LibTextRenderer::AlignLeft, typeText, pictureRight + 10.0f, pictureTop - 5.0f,
                      0xFFFFFFFF);
        text.DrawWrappedText(descriptionText, pictureRight + 10.0f, pictureTop + 15.0f,
                             static_cast<float>(clientRect.right - 10) - (pictureRight + 10.0f),
                             0xFFFFFFFF, -1);
    }
    text.SetFont("zekton16.dds", 16.0f);
    DrawButtons();
    DrawChildWindows();
    text.Flush();

    // Top left corner of the mark beside the price, which is 24 wide and centred 20 from the right
    // edge. The price's box of 200 ends exactly there.
    const float lockLeft = static_cast<float>(details.right - 20 - 12);
    const float lockTop = static_cast<float>(details.top + 47 - 12);
    if (selected)
    {
        lock.Draw();
        text.DrawText(LibTextRenderer::AlignRight, costNumber, lockLeft - 200.0f, lockTop,
                      0xFFFFFFFF, 200.0f);
    }
    text.DrawText(LibTextRenderer::AlignLeft, pointsLabel, static_cast<float>(pointsRect.left + 10),
                  static_cast<float>(pointsRect.top + 6), 0xFFFFFFFF);
    // The box starts 210 from the right edge and is 200 wide, so the number ends 10 inside it.
    text.DrawText(LibTextRenderer::AlignRight, pointsNumber,
                  static_cast<float>(pointsRect.right - 210),
                  static_cast<float>(pointsRect.top + 6), 0xFFFFFFFF, 200.0f);
    text.Flush();
}

GUI_UnlockWindow* OpenUnlockWindow()
{
    return GUI_UnlockWindow::Reopen();
}
