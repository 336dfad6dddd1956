/*
 * Shows a ship's orders as a scrolling list of strips: Refresh sizes the window and builds the
 * strips, Layout places them from the first one scrolled to, and the wheel handlers move that
 * start and lay out again. The ship is held by handle and looked up through GetShip on use, so
 * Draw notices when it is gone and queues the window's removal. The battle is held by reference
 * and must outlive the window.
 */
#include "battleui/GUI_BattleOrders.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_CommsMessageId.h"
#include "battle/SIM_ShipOrder.h"
#include "battle/SIM_ShipOrders.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleOrder.h"
#include "battleui/GUI_BattleOrderPicker.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"

GUI_BattleOrders* GUI_BattleOrders::OpenFor(SIM_Ship& ship)
{
    return GUI_BattleOrders::Reopen(ship.GetBattle(), ship);
}

GUI_BattleOrders::GUI_BattleOrders(SIM_Battle& battle, SIM_Ship& shown)
    : GUI_Dialog(true), ship(shown.GetHandle()), battle_(battle)
{
    bottomBorder += 20.0f;
    addButton = MakeButton<GUI_ButtonText>(OnAddOrder, "BEHAVIOUR_ADDNEW", 0);
    addButton->SetTooltip(GetString("BEHAVIOUR_ADDNEW_TT"), 60);
    Refresh();
    GUI_BattleGUI& screen = GetBattleGUI();
    // Remembered before the toggle, so the destructor knows whether the pause is its own to undo.
    pausedByDialog = !screen.paused;
    if (pausedByDialog)
    {
        screen.TogglePause();
    }
}

GUI_BattleOrders::~GUI_BattleOrders()
{
    Forget();
    GUI_BattleOrderPicker::CloseLive();
    GUI_BattleGUI& screen = GetBattleGUI();
    // TogglePause flips the state, so if the player has already resumed the battle, calling it
    // here would pause it again.
    if (pausedByDialog && screen.paused)
    {
        screen.TogglePause();
    }
}

SIM_Battle& GUI_BattleOrders::GetBattle() const
{
    return battle_;
}

SIM_Ship* GUI_BattleOrders::GetShip() const
{
    SIM_Ship* shown = battle_.GetShip(ship);
    // A ship that still resolves but is out of play, or has no orders object, counts as gone too.
    return shown != nullptr && !shown->outOfPlay && shown->orders ? shown : nullptr;
}

void GUI_BattleOrders::Refresh()
{
    SIM_Ship* shown = GetShip();
    VLT_ASSERT(shown != nullptr);
    int height = 46 + 36 + 5;
    if (shown != nullptr)
    {
        for (const auto& order : shown->GetOrders().Orders())
        {
            height += GUI_BattleOrder::HeightFor(*order);
        }
    }
    // A long list stops 100 pixels short of the screen height, at 668 on a 768 pixel screen; the
    // wheel reaches the rest.
    height = std::min(height, ScreenSize().height - 100);
    SetSize(500.0f, static_cast<float>(height));
    CentreOnScreen();
    UpdateClientRect();
    SetTitle(shown != nullptr ? shown->name : std::string());
    const float centre = static_cast<float>(rect.left + rect.right) / 2.0f;
    addButton->SetRect(centre - 100.0f, static_cast<float>(rect.bottom) - 30.0f, centre + 100.0f,
                       static_cast<float>(rect.bottom) - 10.0f);
    // Slider values live in the orders themselves, so dropping the strips loses nothing.
    DeleteWindowRows(strips);
    if (shown != nullptr)
    {
        for (const auto& order : shown->GetOrders().Orders())
        {
            strips.push_back(MakeChildWindow<GUI_BattleOrder>(*order));
        }
    }
    // Removing the last strip can leave the start past the end: 4 with four strips left becomes 3.
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
    firstVisible = std::clamp(firstVisible, 0, std::max(0, static_cast<int>(strips.size()) - 1));
    Layout();
}

void GUI_BattleOrders::Layout()
{
    int y = clientRect.top;
    fullyVisible = 0;
    for (int i = 0; i < static_cast<int>(strips.size()); ++i)
    {
        GUI_BattleOrder* strip = strips[static_cast<std::size_t>(i)];
        const bool shown = i >= firstVisible && y < clientRect.bottom;
        // Strips out of view are hidden: neither drawn nor clicked.
        strip->visible = shown;
        if (shown)
        {
            const int h = GUI_BattleOrder::HeightFor(*strip->order);
            strip->SetRect(static_cast<float>(clientRect.left), static_cast<float>(y),
                           static_cast<float>(clientRect.right - 20), static_cast<float>(y + h));
            // A strip cut off by the bottom edge is shown but not counted, so the wheel can still
            // bring it fully into view.
            fullyVisible += y + h <= clientRect.bottom ? 1 : 0;
            y += h;
        }
    }
}

void GUI_BattleOrders::OnWheelUp()
{
    if (firstVisible > 0)
    {
        --firstVisible;
        Layout();
    }
}

void GUI_BattleOrders::OnWheelDown()
{
    // With six strips of which four fit, the start goes no further than 2.
    const int last = std::max(0, static_cast<int>(strips.size()) - fullyVisible);
    if (firstVisible < last)
    {
        ++firstVisible;
        Layout();
    }
}

void GUI_BattleOrders::Draw()
{
    if (GetShip() == nullptr)
    {
        GetWindowManager().QueueDelete(this);
        return;
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    DrawChildWindows();
}

void GUI_BattleOrders::RemoveOrder(SIM_ShipOrder& order)
{
    SIM_Ship* shown = GetShip();
    if (shown == nullptr)
    {
        return;
    }
    // The strips point at the orders, so Refresh has to rebuild them before Layout reads a strip's
    // order again.
    shown->GetOrders().RemoveOrder(order.behaviourName);
    battle_.GetCommsManager().Say(SIM_CommsMessageId::COM_ORDER_CANCELLED, 0.2f, *shown);
    Refresh();
    GetSoundManager().PlayGuiSound(0);
}

void GUI_BattleOrders::OnRemoveOrder(SIM_ShipOrder& order)
{
    if (GUI_BattleOrders* open = Live())
    {
        open->RemoveOrder(order);
    }
}

void GUI_BattleOrders::OnAddOrder(intptr_t)
{
    GUI_BattleOrderPicker::Create();
}
