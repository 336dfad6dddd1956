/*
 * Shows one ship in a panel at the bottom right of the screen: its hull picture, four status bars
 * and a grid of module icons, plus three order buttons under direct control. The constructor lays
 * everything out once. Draw looks the ship up again through its handle on every frame and queues
 * the inspector for deletion when the ship is gone. The button callbacks are static and reach the
 * ship through the live inspector, and the destructor clears the range overlay, the module
 * statistics and the comms focus.
 */
#include "battleui/GUI_ShipInspector.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_CommsMessageId.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_TargetManager.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleModuleStats.h"
#include "battleui/GUI_BattleOrders.h"
#include "battleui/GUI_InspectorModuleIcon.h"
#include "battleui/GUI_InspectorStatusBar.h"
#include "battleui/GUI_RangeOverlay.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"
#include "render/GUI_Map.h"
#include "tutorial/GUI_Tutorial.h"

GUI_ShipInspector* GUI_ShipInspector::Create(SIM_Ship& ship)
{
    // The old inspector is closed before the new focus is set, because a destructor that still
    // finds itself live sets the focus ship to null.
    CloseLive();
    SIM_Battle& battle = ship.GetBattle();
    auto* inspector = GetWindowManager().Open<GUI_ShipInspector>(battle, ship);
    battle.GetCommsManager().SetFocusShip(&ship);
    return inspector;
}

GUI_ShipInspector::GUI_ShipInspector(SIM_Battle& battle, SIM_Ship& shown)
    : ship(shown.GetHandle()), battle_(battle)
{
    // Copied once, because the layout and the existence of the buttons depend on it. Draw tests
    // this copy, so it never touches buttons that were not made.
    directControl = battle.directControl;
    // The extra 23 pixels make room for the button row; the blueprint and the panel move down by
    // the same amount and keep their size.
    const float height = directControl ? 147.0f : 124.0f;
    const float screenWidth = static_cast<float>(ScreenSize().width);
    const float screenHeight = static_cast<float>(ScreenSize().height);
    SetRect(screenWidth - 501.0f, screenHeight - height, screenWidth, screenHeight);
    inner = {rect.left + 10, rect.top + 10, rect.right - 10, rect.bottom - 10};
    const int shift = directControl ? 23 : 0;
    blueprint = {inner.left, inner.top + shift, inner.left + 117, inner.top + shift + 112};
    panel = {blueprint.right + 5, rect.top + (directControl ? 36 : 13), rect.right - 10,
             rect.bottom - 10};
    const int cx = (panel.left + panel.right) / 2;
    // Each bar leaves room on its left for its name.
    const int named = GUI_InspectorStatusBar::kLabelWidth;
    // The position in this array is the kind passed to each bar, so the order must match what
    // GUI_InspectorStatusBar expects.
    const GUIRect bars[] = {
        {panel.left + 4 + named, panel.top + 4, cx - 5, panel.top + 11},   // shield
        {cx + 4 + named, panel.top + 15, panel.right - 5, panel.top + 22}, // armour
        {panel.left + 4 + named, panel.top + 15, cx - 5, panel.top + 22},  // integrity
        {cx + 4 + named, panel.top + 4, panel.right - 5, panel.top + 11},  // stability
    };
    for (int kind = 0; kind < 4; ++kind)
    {
        auto* bar = MakeChildWindow<GUI_InspectorStatusBar>(shown, kind);
        const GUIRect& r = bars[kind];
        bar->SetRect(static_cast<float>(r.left), static_cast<float>(r.top),
                     static_cast<float>(r.right), static_cast<float>(r.bottom));
    }
    name = shown.name;
    std::vector<SIM_ShipModule*> modules;
    for (const auto& module : shown.modules)
    {
        if (module->IsShownInGUI())
        {
            modules.push_back(module.get());
        }
    }
    // Padding with null fills two rows of ten, so empty places get an icon window too.
    while (modules.size() < 20)
    {
        modules.push_back(nullptr);
    }
    // The panel is 359 pixels wide, so a cell is 355 / 10 = 35.5 pixels. Index 13 lands in column
    // 3 of row 1, both counted from 0.
    const float cell = static_cast<float>(panel.right - panel.left - 4) / 10.0f;
    for (std::size_t i = 0; i < modules.size(); ++i)
    {
        auto* icon = MakeChildWindow<GUI_InspectorModuleIcon>(modules[i]);
        const float x = static_cast<float>(panel.left + 2) + static_cast<float>(i % 10) * cell;
        const float y = static_cast<float>(panel.top + 24) + static_cast<float>(i / 10) * cell;
        icon->SetRect(x, y, x + cell, y + cell);
        icons.push_back(icon);
    }
    const float width = static_cast<float>(rect.right - rect.left);
    background.SetTexture("box_background.jpg");
    background.width = width;
    background.height = height;
    background.SetTextureCoords(0.0f, 0.0f, width / 1024.0f, height / 1024.0f);
    background.SetPosition(static_cast<float>(rect.left) + width / 2.0f,
                           static_cast<float>(rect.top) + height / 2.0f);
    // A ship without a design or hull leaves the hull sprite without a texture set here.
    if (shown.design != nullptr && shown.design->hull != nullptr)
    {
        hull.SetTexture(shown.design->hull->sprite);
    }
    GetUsageMetrics().SetFlag("shipinspector", true);
    openTimer.Start();
    if (directControl)
    {
        // Whole-number division: 481 / 3 gives 160, so the row ends one pixel short of the inner
        // edge.
        const int w = (inner.right - inner.left) / 3;
        const char* keys[] = {"SHIPCONTROLS_MOVE_CANCEL", "SHIPCONTROLS_FIRE_CANCEL",
                              "SHIPCONTROLS_EDITORDERS"};
        // Paired with keys by index, and made is read back below in the same order.
        GUI_Callback actions[] = {OnMoveCancel, OnFireCancel, OnEditOrders};
        GUI_ButtonText* made[3] = {};
        for (int i = 0; i < 3; ++i)
        {
            made[i] = MakeButton<GUI_ButtonText>(actions[i], keys[i], 0);
            made[i]->SetRect(
                static_cast<float>(inner.left + i * w), static_cast<float>(inner.top - 1),
                static_cast<float>(inner.left + (i + 1) * w), static_cast<float>(inner.top + 19));
            // The tooltip's key is the button's key plus "_TT", so a new button needs both
            // strings.
            made[i]->SetTooltip(GetString(std::string(keys[i]) + "_TT"), 60);
        }
        moveCancel = made[0];
        fireCancel = made[1];
        editOrders = made[2];
    }
    AddToWindowManager();
}

GUI_ShipInspector::~GUI_ShipInspector()
{
    // The rings belong to a module picked in this inspector's time, so they are cleared with it.
    GetRangeOverlay().SetModule(nullptr);
    // The live statistics of one of its modules go with it.
    if (GUI_BattleModuleStats::Live() != nullptr)
    {
        GetWindowManager().QueueDelete(GUI_BattleModuleStats::Live());
    }
    // An inspector that is no longer the live one must leave the focus alone, since it may already
    // belong to its successor.
    if (Live() == this)
    {
        Forget();
        battle_.GetCommsManager().SetFocusShip(nullptr);
    }
}

// Resolved from the handle on each call, so no ship pointer is kept between frames. A ship that is
// out of play counts as gone.
SIM_Ship* GUI_ShipInspector::GetShip() const
{
    SIM_Ship* shown = battle_.GetShip(ship);
    return shown != nullptr && !shown->outOfPlay ? shown : nullptr;
}

void GUI_ShipInspector::Draw()
{
    SIM_Ship* shown = GetShip();
    if (shown == nullptr)
    {
        // Its ship is gone: the inspector goes with it.
        GetWindowManager().QueueDelete(this);
        return;
    }
    if (directControl)
    {
        // Moving can be cancelled only while the first target is a point; an empty list or a
        // target of another kind leaves the button disabled.
        bool movePoint = false;
        if (!shown->targetManager.Empty())
        {
            movePoint =
                shown->targetManager.Targets().front().kind == SIM_TargetRecord::Kind::POINT;
        }
        moveCancel->enabled = movePoint;
        fireCancel->enabled = shown->HasFireTarget();
        editOrders->enabled = true;
    }
    GetD3DEngine().SetNormalBlending();
    background.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawClientPanel(panel);
    DrawBox(GUI_BattleTextures::kDialogClient, 32.0f, 1.0f, true, blueprint.left, blueprint.top,
            blueprint.right, blueprint.bottom);
    // The hull picture fits the blueprint box, keeping its proportions.
    const float bw = static_cast<float>(blueprint.right - blueprint.left);
    const float bh = static_cast<float>(blueprint.bottom - blueprint.top);
    // The longer side fills the box: a 200 by 100 ship has aspect 2 and is drawn 117 by 58.5, a 50
    // by 100 one 56 by 112. A height of zero counts as square, which avoids dividing by zero.
    const float aspect = shown->height > 0.0f ? shown->width / shown->height : 1.0f;
    hull.width = aspect >= 1.0f ? bw : bh * aspect;
    hull.height = aspect >= 1.0f ? bw / aspect : bh;
    hull.angle = 0.0f;
    hull.SetPosition(static_cast<float>(blueprint.left) + bw / 2.0f,
                     static_cast<float>(blueprint.top) + bh / 2.0f);
    const float mx = GetInput().MouseX();
    const float my = GetInput().MouseY();
    // The same bounds as in OnClick, so the highlight shows where a click centres the map. It is
    // drawn before the hull and lies beneath it.
    if (mx >= static_cast<float>(blueprint.left) && mx < static_cast<float>(blueprint.right) &&
        my >= static_cast<float>(blueprint.top) && my < static_cast<float>(blueprint.bottom))
    {
        hull.DrawBoundsFilled(0x20FFFFFFu);
    }
    hull.Draw();
    DrawChildWindows();
    // The status marks get their own pass after all child windows, so no icon can cover a
    // neighbour's mark.
    GetD3DEngine().SetTexture(nullptr);
    for (GUI_InspectorModuleIcon* icon : icons)
    {
        icon->DrawStatusMarks();
    }
    DrawButtons();
    GetTextRenderer().Flush();
    openTimer.Update();
    // The timer started in the constructor, so a brief look at a ship does not bring up the
    // tutorial.
    if (openTimer.accumulatedTime > 3000 && !GetUsageMetrics().GetFlag("rangeoverlay"))
    {
        GetTutorial().LaunchTutorial("RANGEOVERLAY");
    }
}

// Any click inside the rect is reported as handled, even when it hits no child window or the ship
// is gone.
bool GUI_ShipInspector::OnClick(float x, float y)
{
    if (!IsInside(x, y))
    {
        return false;
    }
    if (x >= static_cast<float>(blueprint.left) && x < static_cast<float>(blueprint.right) &&
        y >= static_cast<float>(blueprint.top) && y < static_cast<float>(blueprint.bottom))
    {
        if (SIM_Ship* shown = GetShip())
        {
            GetBattleMap().CentreOn(shown->x, shown->y);
        }
        return true;
    }
    GUI_WindowBase::OnClick(x, y);
    return true;
}

namespace
{
// The inspected ship's crew confirms; the battle hears it with the cancel it follows.
void ReportCancelled(SIM_Ship& shown)
{
    SIM_BattleOrder report;
    report.kind = SIM_BattleOrder::Kind::REPORT_CANCELLED;
    report.ship = shown.GetHandle();
    GetBattleGUI().GiveOrder(std::move(report));
}
} // namespace

void GUI_ShipInspector::OnMoveCancel(intptr_t)
{
    // Null covers both cases: no inspector is open, or its ship has left play since the button was
    // last drawn.
    GUI_ShipInspector* open = Live();
    SIM_Ship* shown = open != nullptr ? open->GetShip() : nullptr;
    if (shown == nullptr)
    {
        return;
    }
    // The button speaks for the inspected ship, whether or not it is among the selected.
    GetBattleGUI().CancelMoveOrders(shown);
    // Given after the cancel, so the crew's report follows the order it confirms.
    ReportCancelled(*shown);
}

void GUI_ShipInspector::OnFireCancel(intptr_t)
{
    // Works like OnMoveCancel, but drops the fire orders and leaves the move orders to the other
    // button.
    GUI_ShipInspector* open = Live();
    SIM_Ship* shown = open != nullptr ? open->GetShip() : nullptr;
    if (shown == nullptr)
    {
        return;
    }
    GetBattleGUI().CancelFireOrders(shown);
    ReportCancelled(*shown);
}

void GUI_ShipInspector::OnEditOrders(intptr_t)
{
    GUI_ShipInspector* open = Live();
    // Opens the order editor for the inspected ship, and does nothing once that ship is gone.
    if (SIM_Ship* shown = open != nullptr ? open->GetShip() : nullptr)
    {
        GUI_BattleOrders::OpenFor(*shown);
    }
}
