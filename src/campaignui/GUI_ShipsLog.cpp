/*
 * Lists a ship's log entries in a draggable window whose height follows the number of entries, up
 * to what the screen allows. The constructor makes a row window for every entry, and Layout then
 * shows those that fit from the scroller's first line on. Drawing takes two stages: the rows add
 * their text to the shared textBatch, which is drawn after them. Open restores the last position
 * and then corrects it for the screen and the bottom panel.
 */
#include "campaignui/GUI_ShipsLog.h"

#include <algorithm>

#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_ShipsLogEntry.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"

int GUI_ShipsLog::VisibleRows(int screenHeight, int entries)
{
    // Of the height, 150 px are kept free. At 768 px there is room for 618 / 60 = 10 rows, so 25
    // entries show 10 and 4 entries show 4. A very low screen gives 0, not a negative count.
    return std::max(0, std::min(entries, (screenHeight - 150) / GUI_ShipsLogEntry::kHeight));
}

GUI_ShipsLog::GUI_ShipsLog(SIM_CampaignShipsLog& log) : GUI_ShinyDialog(true), ship(log.Ship())
{
    const int entries = static_cast<int>(log.entries.size());
    const int visible = VisibleRows(ScreenSize().height, entries);
    SetSize(500.0f,
            topBorder + bottomBorder + static_cast<float>(GUI_ShipsLogEntry::kHeight * visible));
    CentreOnScreen();
    UpdateClientRect();
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
    PlaceElement(*scroller, clientRect.right - 20, clientRect.top + 5, clientRect.right - 5,
                 clientRect.bottom - 5);
    // Attached, so they move with the window.
    AddChild(scroller);
    // Each row keeps a reference to its entry, so the entries must stay in place for as long as
    // the window is open.
    for (const SIM_CampaignShipLogEntry& entry : log.entries)
        rows.push_back(MakeChildWindow<GUI_ShipsLogEntry>(entry, *this));
    Layout();
    SetTitleText(GetString("CAMP_SHIPS_LOG_TITLE") + (ship != nullptr ? ship->name : ""));
    draggable = true;
    SetName(kElementName);
}

GUI_ShipsLog::~GUI_ShipsLog()
{
    // The position is saved on the way out for RestorePosition to use at the next opening.
    SavePosition();
    Forget();
    textBatch.Release();
}

GUI_ShipsLog* GUI_ShipsLog::Open(SIM_CampaignShipsLog& log)
{
    auto* window = GUI_ShipsLog::Reopen(log);
    // The order matters: the saved position may suit a smaller window, so it is clamped to the
    // screen and then tested against the panel.
    window->RestorePosition();
    window->ClampToScreen();
    window->StayClearOfTheBottomPanel();
    return window;
}

void GUI_ShipsLog::StayClearOfTheBottomPanel()
{
    // Reopened where it was left (after a turn, say) with more entries, the window is taller
    // than it was and would reach down over NEXT TURN and the managers: it rises instead.
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr || map->bottomPanel == nullptr)
        return;
    const GUIRect panel = map->bottomPanel->rect;
    // The two rectangles overlap only if they do so on both axes; edges that merely touch do not
    // count.
    const bool over = rect.left < panel.right && panel.left < rect.right &&
                      rect.top < panel.bottom && panel.top < rect.bottom;
    if (!over)
        return;
    // The window's bottom edge comes to rest on the panel's top edge, and its left edge stays put.
    SetPosition(static_cast<float>(rect.left), static_cast<float>(panel.top - height));
    // A window too tall for the room above the panel still keeps its title bar on the screen.
    ClampToScreen();
    UpdateChildPositions();
}

void GUI_ShipsLog::Layout()
{
    // All rows are hidden first, so those scrolled out of view do not linger.
    for (GUI_ShipsLogEntry* row : rows)
        row->visible = false;
    int y = clientRect.top;
    int shown = 0;
    for (int i = std::max(scroller->firstLine, 0); i < static_cast<int>(rows.size()); ++i)
    {
        if (y + GUI_ShipsLogEntry::kHeight > clientRect.bottom)
            break;
        GUI_ShipsLogEntry& row = *rows[static_cast<std::size_t>(i)];
        // The row is detached while it is placed and attached again afterwards, so it goes on
        // moving with the window from its new place.
        RemoveChild(&row);
        PlaceElement(row, clientRect.left, y, clientRect.right - 25,
                     y + GUI_ShipsLogEntry::kHeight);
        AddChild(&row);
        row.visible = true;
        y += GUI_ShipsLogEntry::kHeight;
        ++shown;
    }
    // The scroller gets the total and the number on show, which together tell it how far it can
    // scroll.
    scroller->SetLines(static_cast<float>(rows.size()), static_cast<float>(shown));
}

void GUI_ShipsLog::Update()
{
    // The rows show the entries of the ship's log, which went with the ship.
    if (ship == nullptr)
    {
        // Deletion is only queued here, so the window is hidden at once and Draw skips it until
        // then.
        visible = false;
        GetWindowManager().QueueDelete(this);
        return;
    }
    GUI_ShinyDialog::Update();
}

void GUI_ShipsLog::Draw()
{
    if (!visible || ship == nullptr)
        return;
    if (DrawOpeningStep())
        return;
    if (scroller->changed)
    {
        Layout();
        scroller->changed = false;
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.SetFont("zekton16.dds", 16.0f);
    // The rows fill textBatch as they draw, so the batch has to come after them.
    DrawChildWindows();
    textBatch.Draw();
    if (text.IsInitialised())
        text.Flush();
}
