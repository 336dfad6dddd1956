/*
 * Offers the behaviours a ship does not have yet and adds the chosen one to the selected ships.
 * BuildList makes the rows for the current order set, and FollowDetailsShip keeps that set matched
 * to the ship in the details window. Both drawing and adding go through FollowDetailsShip first,
 * since the selection on the map can change while the picker is open. An added behaviour that
 * needs a target is passed to the deployment tools, which wait for the player to choose it.
 */
#include "fleet/GUI_BehaviourPicker.h"

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_ShipOrders.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "fleet/GUI_BehaviourPickerStrip.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentShipDetails.h"
#include "fleet/GUI_DeploymentTools.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
// Passes the click to the open picker, and does nothing when there is none.
void OnAdd(intptr_t)
{
    if (GUI_BehaviourPicker::Live() != nullptr)
    {
        GUI_BehaviourPicker::Live()->AddSelected();
    }
}
} // namespace

// The client area must be up to date before the button, list and boxes are placed, as all of them
// are measured from it.
GUI_BehaviourPicker::GUI_BehaviourPicker(SIM_ShipOrders& addTo) : GUI_Dialog(true), orders(&addTo)
{
    SetRect(0, 0, 530, 460);
    CentreOnScreen();
    UpdateClientRect();
    SetTitle("BEHAVIOR_PICKER_TITLE");
    addButton = MakeButton<GUI_ButtonText>(&OnAdd, "BEHAVIOUR_ADDNEW", 0);
    addButton->SetRect(
        static_cast<float>(clientRect.left + 5), static_cast<float>(clientRect.bottom - 20),
        static_cast<float>(clientRect.right - 5), static_cast<float>(clientRect.bottom));
    BuildList();
    const int centre = (rect.left + rect.right) / 2;
    descriptionBox = {centre + 5, clientRect.top, clientRect.right - 5, clientRect.bottom - 30};
    listBox = {clientRect.left + 5, clientRect.top, centre - 5, clientRect.bottom - 30};
    SetName("BEHAVIOR_PICKER");
    GUI_Tutorial& tutorial = GetTutorial();
    const GUI_DeploymentShipDetails* shipDetails = GUI_DeploymentShipDetails::Live();
    // Asked before the picker's own tutorial is launched below, so that launch cannot affect the
    // answer. Unlike that one, this fighter tutorial is not limited to play outside the campaign.
    if (tutorial.WasSeen("BEHAVIOR_PICKER") && shipDetails != nullptr &&
        shipDetails->design != nullptr && shipDetails->design->IsFighter())
    {
        tutorial.LaunchTutorial("BEHAVIOR_STICKTOGETHER");
    }
    if (!InCampaignMode())
    {
        tutorial.LaunchTutorial("BEHAVIOR_PICKER");
    }
    GetUsageMetrics().SetFlag("orderpicker", true);
}

GUI_BehaviourPicker::~GUI_BehaviourPicker()
{
    Forget();
    GUI_Tutorial& tutorial = GetTutorial();
    // Ends the tutorial step that waited for this window; the follow-up tutorial is started only
    // outside the campaign.
    if (tutorial.IsWaitingFor("CLOSEBEHAVIORPICKER"))
    {
        tutorial.SetWaitFor("");
        if (!InCampaignMode())
        {
            tutorial.LaunchTutorial("SAVEDEPLOYMENT");
        }
    }
}

// Replaces all rows. The selection points at a row, so it is cleared along with them and then
// falls on the first behaviour offered, or stays null when none is left to add.
void GUI_BehaviourPicker::BuildList()
{
    DeleteWindowRows(rows);
    selected = nullptr;
    // The behaviour types are loaded on first need, when the shared list is still empty.
    if (SIM_BehaviourType::All().empty())
    {
        SIM_BehaviourType::LoadAll();
    }
    GUI_DeploymentDetails* details = GUI_DeploymentDetails::Live();
    VLT_ASSERT(details != nullptr && details->ship != nullptr);
    const SIM_ShipDesign* design = details != nullptr && details->ship != nullptr
                                       ? SIM_ShipDesign::GetDesign(details->ship->design)
                                       : nullptr;
    VLT_ASSERT(design != nullptr);
    // Without a design or hull the ship counts as no fighter.
    const bool fighter = design != nullptr && design->hull != nullptr &&
                         design->hull->shipClass == SIM_ShipClass::FIGHTER;
    const int centre = (rect.left + rect.right) / 2;
    float y = static_cast<float>(clientRect.top + 5);
    for (const auto& type : SIM_BehaviourType::All())
    {
        // Fighters are not offered KEEPMOVING, and other ships are not offered STICKTOGETHER.
        if ((fighter && type->name == "KEEPMOVING") || (!fighter && type->name == "STICKTOGETHER"))
        {
            continue;
        }
        // An order the ship already carries is left out, so the list shrinks as orders are added.
        if (orders != nullptr && orders->HasOrder(type->name))
        {
            continue;
        }
        // Rows are 25 high and 30 apart, and stop before the list box ends. In a client area 400
        // high they start at 5 and must start above 345, so at most 12 fit, the last at 335;
        // further behaviours are not listed.
        if (!(y < static_cast<float>(clientRect.bottom - 55)))
        {
            break;
        }
        auto* row = MakeChildWindow<GUI_BehaviourPickerStrip>(*type);
        row->SetRect(static_cast<float>(clientRect.left + 10), y, static_cast<float>(centre - 10),
                     y + 25);
        rows.push_back(row);
        if (selected == nullptr)
        {
            selected = row;
        }
        y += 30;
    }
}

// Compares the order set the picker was built for with the one now shown, and rebuilds on a
// difference. After false the picker is queued for deletion, so callers must stop at once.
bool GUI_BehaviourPicker::FollowDetailsShip()
{
    const GUI_DeploymentDetails* details = GUI_DeploymentDetails::Live();
    SIM_ShipOrders* shown =
        details != nullptr && details->ship != nullptr ? details->ship->orders.get() : nullptr;
    if (shown == nullptr)
    {
        // The picker does not block the map: a click there may have deselected the ship.
        GetWindowManager().QueueDelete(this);
        return false;
    }
    if (shown != orders)
    {
        // Another ship was selected behind the picker: offer what that one may still add,
        // keeping the player's choice when it is offered there too.
        const SIM_BehaviourType* chosen = selected != nullptr ? selected->type : nullptr;
        // Set before rebuilding, because BuildList filters by these orders.
        orders = shown;
        BuildList();
        // If the earlier choice is not offered to this ship, the first row picked by BuildList
        // stays selected.
        for (GUI_BehaviourPickerStrip* row : rows)
        {
            if (row->type == chosen)
            {
                selected = row;
            }
        }
    }
    return true;
}

// Gives the behaviour, with its default values, to the shown ship and then to the other selected
// ships. Nothing is added when no row is selected.
void GUI_BehaviourPicker::AddSelected()
{
    if (selected == nullptr || selected->type == nullptr)
    {
        return;
    }
    // Only to the ship the player has seen the picker for.
    const SIM_ShipOrders* seen = orders;
    // FollowDetailsShip may have switched to another ship during this very click. The rebuilt list
    // is then left for the player to look at, and a second click is needed to add.
    if (!FollowDetailsShip() || orders != seen)
    {
        return;
    }
    // The details window can be used unchecked here, because FollowDetailsShip returns true only
    // when it exists and shows a ship.
    GUI_DeploymentDetails& details = *GUI_DeploymentDetails::Live();
    SIM_BehaviourType& type = *selected->type;
    details.ship->orders->AddOrder(type.name, type.float1Default, type.float2Default);
    GetUsageMetrics().SetFlag("order_add_" + type.name, true);
    for (const auto& icon : GUI_DeploymentIcon::All())
    {
        // The shown ship is skipped because it received the order above; it gets it even if its
        // icon is not selected.
        if (icon->selected && icon->ship != nullptr && icon->ship != details.ship)
        {
            icon->ship->orders->AddOrder(type.name, type.float1Default, type.float2Default);
        }
    }
    details.Refresh();
    GUI_DeploymentTools& tools = GetDeploymentTools();
    // The order is added without a target; these two fields make the deployment tools wait for one
    // after the picker has closed.
    if (type.needsTarget)
    {
        tools.pendingOrderType = &type;
        tools.awaitingTarget = 1;
    }
    tools.deploymentChanged = true;
    if (Navigation().GetModeId() == MODE_DEPLOYMENT)
    {
        GetDeploymentGUI().RefreshAfterChange();
    }
    GetWindowManager().QueueDelete(this);
}

void GUI_BehaviourPicker::Draw()
{
    // Comes before any drawing, so a picker that is about to close draws nothing and the rows
    // belong to the ship now shown.
    if (!FollowDetailsShip())
    {
        return;
    }
    // With nothing left to offer there is no selection, and ADD is disabled.
    addButton->enabled = selected != nullptr;
    GUI_Dialog::Draw();
    for (const GUIRect& box : {listBox, descriptionBox})
    {
        DrawClientPanel(box, interlace);
    }
    DrawChildWindows();
    if (selected != nullptr && selected->type != nullptr)
    {
        LibTextRenderer& text = GetTextRenderer();
        text.SetFont("zekton16.dds", 16.0f);
        text.DrawWrappedText(
            selected->type->description, static_cast<float>(descriptionBox.left + 5),
            static_cast<float>(descriptionBox.top + 5),
            static_cast<float>(descriptionBox.right - descriptionBox.left - 10), 0xFFFFFFFFu);
        text.Flush();
    }
}

void OpenBehaviourPicker(SIM_ShipOrders* orders)
{
    VLT_ASSERT(orders != nullptr);
    // An open picker is closed first, even when the orders are null and no new one follows.
    CloseBehaviourPicker();
    if (orders != nullptr)
    {
        GetWindowManager().Open<GUI_BehaviourPicker>(*orders);
    }
}

void CloseBehaviourPicker()
{
    GUI_BehaviourPicker::ForgetAndCloseLive();
}
