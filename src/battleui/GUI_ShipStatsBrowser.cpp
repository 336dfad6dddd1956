/*
 * Lists the player's ships as a scrolling grid of icons beside the ship details. The constructor
 * collects the ships once from the battle of the statistics screen; BuildIcons then makes icon
 * windows just for the rows on show and is run again by Draw when the scroll bar has moved. The
 * button handlers are static and leave for another screen or swap to the other statistics browser.
 */
#include "battleui/GUI_ShipStatsBrowser.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "battleui/GUI_ShipStatsDetails.h"
#include "battleui/GUI_StatsBrowser.h"
#include "battleui/GUI_StatsShipIcon.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

namespace
{
constexpr int kRows = 6;
}

GUI_ShipStatsBrowser::GUI_ShipStatsBrowser() : GUI_Dialog(false)
{
    SIM_Battle* battle = GetBattleStatsScreen().Battle();
    SIM_Fleet* fleet = battle != nullptr ? battle->GetPlayerFleet() : nullptr;
    // A missing fleet is reported, but the window still opens, with an empty list.
    ReportAssertFailure(fleet != nullptr, "GUI_ShipStatsBrowser", 118);
    if (fleet != nullptr)
    {
        for (const SIM_Ship* ship : fleet->ships)
        {
            const SIM_ShipHull* hull = ship->design != nullptr ? ship->design->hull : nullptr;
            // Fighters are left out because the squadron loop below adds one entry for each
            // squadron that has a leader. A ship without a design or hull is kept.
            if (hull == nullptr || hull->GetClass() != SIM_ShipClass::FIGHTER)
            {
                ships.push_back(ship);
            }
        }
        for (const auto& squadron : fleet->squadrons)
        {
            if (squadron->leader != nullptr)
            {
                ships.push_back(squadron->leader);
            }
        }
    }
    bottomBorder = 64.0f;
    const ScreenSizeInfo& screen = ScreenSize();
    // Left part of a centred 1024 by 768 block: on a 1920 by 1080 screen it spans x 448 to 898 and
    // y 156 to 924.
    const float left = static_cast<float>(screen.width / 2 - 512);
    const float top = static_cast<float>(screen.height / 2 - 384);
    SetRect(left, top, left + 450.0f, top + 768.0f);
    UpdateClientRect();
    // Placed by clientRect, so it comes after UpdateClientRect, and before BuildIcons, which reads
    // its firstLine and sets its line counts.
    scrollBar = MakeChildWindow<GUI_ScrollingWindow>();
    scrollBar->SetRect(
        static_cast<float>(clientRect.left + 5), static_cast<float>(clientRect.top + 5),
        static_cast<float>(clientRect.left + 25), static_cast<float>(clientRect.bottom - 5));
    BuildIcons();
    SetTitle("SHIP_STATISTICS_TITLE");
    GUI_StatsBrowser::AddButtons(*this, (width - 32) / 3, &OnMainMenu, &OnDeployment, &OnMap,
                                 &OnSwitch);
}

GUI_ShipStatsBrowser::~GUI_ShipStatsBrowser() = default;

GUI_ShipStatsBrowser* GUI_ShipStatsBrowser::Create()
{
    return GUI_ShipStatsBrowser::Reopen();
}

// Gives the top left icon on show, which after scrolling is not the first ship of the list; null
// when no browser is open or it has no icons.
GUI_StatsShipIcon* GUI_ShipStatsBrowser::GetFirstIcon()
{
    if (Live() == nullptr || Live()->icons.empty())
    {
        return nullptr;
    }
    return Live()->icons.front();
}

void GUI_ShipStatsBrowser::BuildIcons()
{
    for (GUI_StatsShipIcon* icon : icons)
    {
        // Takes the icon out of the child windows and destroys it at the end of the pass; icons
        // holds plain pointers, so it is cleared right after.
        std::unique_ptr<GUI_WindowBase> doomed = RemoveChildWindow(icon);
    }
    icons.clear();
    const int s = (clientRect.right - clientRect.left - 35) / columns;
    int x = clientRect.left + 35;
    int y = clientRect.top;
    int rowsBegun = 0;
    const std::size_t skip = static_cast<std::size_t>(columns * scrollBar->firstLine);
    for (std::size_t i = skip; i < ships.size(); ++i)
    {
        // At the start of a row: stops once six rows are begun, otherwise counts this one, so a
        // part-filled last row counts too.
        if (icons.size() % static_cast<std::size_t>(columns) == 0)
        {
            if (rowsBegun == kRows)
            {
                break;
            }
            ++rowsBegun;
        }
        GUI_StatsShipIcon* icon = MakeChildWindow<GUI_StatsShipIcon>(ships[i]);
        icon->SetRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + s),
                      static_cast<float>(y + s));
        icons.push_back(icon);
        x += s;
        if (icons.size() % static_cast<std::size_t>(columns) == 0)
        {
            x = clientRect.left + 35;
            y += s;
        }
    }
    // Rounded up to whole rows: 30 ships in 4 columns make 33 / 4 = 8 lines, of which 6 are on
    // show. An empty list still reports one visible line.
    const int total = static_cast<int>((ships.size() + columns - 1) / columns);
    scrollBar->SetLines(static_cast<float>(total), static_cast<float>(std::max(rowsBegun, 1)));
}

void GUI_ShipStatsBrowser::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    if (scrollBar->changed)
    {
        // Rebuilt before the child windows are drawn, so the new rows appear in this same frame.
        BuildIcons();
        scrollBar->changed = false;
    }
    DrawChildWindows();
    GetTextRenderer().Flush();
}

void GUI_ShipStatsBrowser::OnMainMenu(intptr_t)
{
    LeaveStatistics();
}

void GUI_ShipStatsBrowser::OnMap(intptr_t)
{
    LeaveStatistics();
}

void GUI_ShipStatsBrowser::OnDeployment(intptr_t)
{
    GUI_BattleStatsScreen::CloseWindows();
    GetTransition().Begin();
    Navigation().SetMode(MODE_DEPLOYMENT);
}

void GUI_ShipStatsBrowser::OnSwitch(intptr_t)
{
    GUI_ShipStatsBrowser::CloseLive();
    GUI_ShipStatsDetails::CloseLive();
    GUI_StatsBrowser::Create();
}
