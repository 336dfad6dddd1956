/*
 * Builds the large statistics dialog around the time graph and handles its button row. The
 * constructor fixes the dialog's geometry first, then adds buttons and graph, because both are
 * placed from those rectangles. AddButtons and DrawStatsDialog are static and take the dialog as
 * an argument, so other statistics windows can use them with callbacks of their own.
 */
#include "battleui/GUI_StatsBrowser.h"

#include <string>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_Battle.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "battleui/GUI_ShipStatsBrowser.h"
#include "battleui/GUI_ShipStatsDetails.h"
#include "battleui/GUI_Stat_TimeGraph.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"

GUI_StatsBrowser::GUI_StatsBrowser() : GUI_Dialog(false)
{
    bottomBorder = 44.0f;
    SetRect(0, 0, 1024, 700);
    CentreOnScreen();
    // Has to follow the border, size and centring above, since the graph is fitted into clientRect
    // below.
    UpdateClientRect();
    SetTitle("SHIP_BROWSER_TITLE");
    AddButtons(*this, 150, &OnMainMenu, &OnDeployment, &OnMap, &OnSwitch);
    auto graph = std::make_unique<GUI_Stat_TimeGraph>();
    graph->SetRect(static_cast<float>(clientRect.left), static_cast<float>(clientRect.top + 16),
                   static_cast<float>(clientRect.right), static_cast<float>(clientRect.bottom));
    // Setup lays out the graph's children from its rectangle, so SetRect has to come first.
    graph->Setup();
    // The plain pointer is taken before ownership moves to the dialog; after the move, graph is
    // empty.
    timeGraph = graph.get();
    AddChildWindow(std::unique_ptr<GUI_WindowBase>(std::move(graph)));
    GetTutorial().LaunchTutorial("NEWBATTLESTATS");
    GetUsageMetrics().SetFlag("statsbrowser", true);
}

GUI_StatsBrowser::~GUI_StatsBrowser() = default;

GUI_StatsBrowser* GUI_StatsBrowser::Create()
{
    return GUI_StatsBrowser::Reopen();
}

void GUI_StatsBrowser::AddButtons(GUI_Dialog& dialog, int w, GUI_Callback onMainMenu,
                                  GUI_Callback onDeployment, GUI_Callback onMap,
                                  GUI_Callback onSwitch)
{
    SIM_Battle* battle = GetBattleStatsScreen().Battle();
    struct Entry
    {
        const char* key;
        GUI_Callback callback;
    };
    std::vector<Entry> entries;
    // A missing battle is treated like one outside a campaign and gets the three-button row.
    if (battle != nullptr && battle->campaign)
    {
        entries = {{"STATS_MAP", onMap}, {"STATS_SWITCH", onSwitch}};
    }
    else
    {
        entries = {{"STATS_MAINMENU", onMainMenu},
                   {"STATS_DEPLOYMENT", onDeployment},
                   {"STATS_SWITCH", onSwitch}};
    }
    int x = dialog.rect.left + 16;
    for (const Entry& entry : entries)
    {
        auto* button = dialog.MakeButton<GUI_ButtonText>(entry.callback, entry.key, 0);
        button->SetRect(static_cast<float>(x), static_cast<float>(dialog.rect.bottom - 30),
                        static_cast<float>(x + w), static_cast<float>(dialog.rect.bottom - 10));
        // Each button's tooltip is found under its own key with a suffix, for example
        // STATS_MAP_TOOLTIP.
        button->SetTooltip(GetString(std::string(entry.key) + "_TOOLTIP"), 60);
        x += w;
    }
}

void GUI_StatsBrowser::DrawStatsDialog(GUI_Dialog& dialog)
{
    // The qualified call bypasses virtual dispatch. A plain dialog.Draw() would come back here
    // through the override and never end.
    dialog.GUI_Dialog::Draw();
    const GUIRect& client = dialog.clientRect;
    DrawClientPanel(client);
    dialog.DrawChildWindows();
    GetTextRenderer().Flush();
}

void GUI_StatsBrowser::Draw()
{
    DrawStatsDialog(*this);
}

void GUI_StatsBrowser::OnMainMenu(intptr_t)
{
    LeaveStatistics();
}

void GUI_StatsBrowser::OnMap(intptr_t)
{
    LeaveStatistics();
}

void GUI_StatsBrowser::OnDeployment(intptr_t)
{
    GUI_BattleStatsScreen::CloseWindows();
    Navigation().SetMode(MODE_DEPLOYMENT);
}

void GUI_StatsBrowser::OnSwitch(intptr_t)
{
    // The callback is static and uses no member, so the dialog can be closed before its two
    // replacements are created.
    GUI_StatsBrowser::CloseLive();
    GUI_ShipStatsBrowser::Create();
    GUI_ShipStatsDetails::Create();
}
