/*
 * Applies orders and attack ranges to the ships behind the deployment icons. An order that needs a
 * target takes two steps: AddOrderToSelected adds it without one and records its type in
 * pendingOrderType, then SetOrderTarget fills in the clicked ship or drops the unfinished order.
 * Both steps read the icons' selected flags afresh, so the selection in force at the click decides
 * which ships are completed. The one shared instance carries the pending state between the two
 * calls.
 */
#include "fleet/GUI_DeploymentTools.h"

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DeployedShip.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "gui/CInput.h"
#include "gui/GUI_WindowManager.h"

GUI_DeploymentTools& GetDeploymentTools()
{
    static GUI_DeploymentTools tools;
    return tools;
}

void GUI_DeploymentTools::AddOrderToSelected(const std::string& name)
{
    // While a modal window is open the request is dropped, so neither orders nor the pending state
    // change behind it.
    if (!GetWindowManager().ModalWindows().empty())
    {
        return;
    }
    bool anySelected = false;
    for (const auto& icon : GUI_DeploymentIcon::All())
    {
        if (!icon->selected)
        {
            continue;
        }
        anySelected = true;
        VLT_ASSERT(icon->ship != nullptr);
        if (icon->ship == nullptr)
        {
            continue;
        }
        SIM_ShipOrders& orders = *icon->ship->orders;
        // A ship that already has the order is not given a second one, yet it still takes part in
        // the target choice below, so the next click can give it another target.
        if (!orders.HasOrder(name))
        {
            SIM_ShipOrder& order = orders.AddOrder(name, 0.0f, 0.0f);
            if (name == "ESCORT")
            {
                order.float1 = 100.0f;
            }
        }
    }
    // Without a selected icon there is nothing to complete, so no target is awaited.
    if ((name == "FORMATION" || name == "ESCORT") && anySelected)
    {
        pendingOrderType = &GetBehaviourType(name);
        awaitingTarget = 1;
    }
    RefreshDeploymentDetails();
}

void GUI_DeploymentTools::SetOrderTarget(SIM_DeployedShip* clicked)
{
    VLT_ASSERT(clicked != nullptr);
    VLT_ASSERT(pendingOrderType != nullptr);
    if (clicked == nullptr || pendingOrderType == nullptr)
    {
        return;
    }
    // The name is copied once because it steers both the fighter check and the lookup of each
    // ship's order.
    const std::string name = pendingOrderType->GetName();
    if (name == "FORMATION" || name == "ESCORT")
    {
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(clicked->design);
        if (design != nullptr)
        {
            VLT_ASSERT(design->hull != nullptr);
            // Clicking a fighter design cancels the choice: the selected ships lose their orders
            // without a target and none is assigned. A design that can't be found skips this
            // check.
            if (design->hull != nullptr && design->hull->shipClass == SIM_ShipClass::FIGHTER)
            {
                // A squadron is never what a ship escorts or keeps formation on.
                for (const auto& icon : GUI_DeploymentIcon::All())
                {
                    if (icon->selected && icon->ship != nullptr)
                    {
                        icon->ship->orders->RemoveUntargetedOrders();
                    }
                }
                RefreshDeploymentDetails();
                return;
            }
        }
    }
    for (const auto& icon : GUI_DeploymentIcon::All())
    {
        if (!icon->selected || icon->ship == nullptr)
        {
            continue;
        }
        SIM_DeployedShip& ship = *icon->ship;
        bool mayTarget = true;
        // A ship can't be its own target. With several ships selected, only the clicked one drops
        // its unfinished order and the others go on to target it.
        if (&ship == clicked)
        {
            ship.orders->RemoveUntargetedOrders();
            RefreshDeploymentDetails();
            mayTarget = false;
        }
        // Two ships may not escort each other: if A already escorts B, then B selected and A
        // clicked leaves B without the new order. The FORMATION test below does the same.
        if (name == "ESCORT" && clicked->orders->HasOrderForTarget("ESCORT", &ship))
        {
            mayTarget = false;
        }
        if (name == "FORMATION" && clicked->orders->HasOrderForTarget("FORMATION", &ship))
        {
            ship.orders->RemoveUntargetedOrders();
            continue;
        }
        if (mayTarget)
        {
            // The id and the pointer must name the same ship, so they are set together. A selected
            // ship without this order is left as it is.
            if (SIM_ShipOrder* order = ship.orders->FindOrder(name))
            {
                order->targetId = clicked->shipid;
                order->deploymentTarget = clicked;
            }
        }
        else
        {
            ship.orders->RemoveUntargetedOrders();
        }
    }
}

// Draws from the centre of each selected icon to the mouse. It doesn't look at awaitingTarget, so
// the caller decides when the lines are shown.
void GUI_DeploymentTools::DrawTargetLines()
{
    D3DEngine& engine = GetD3DEngine();
    const float mx = GetInput().MouseX();
    const float my = GetInput().MouseY();
    for (const auto& icon : GUI_DeploymentIcon::All())
    {
        if (icon->selected)
        {
            const float cx = static_cast<float>(icon->rect.left + icon->rect.right) * 0.5f;
            const float cy = static_cast<float>(icon->rect.top + icon->rect.bottom) * 0.5f;
            engine.DrawLine(0xFFFF4040u, cx, cy, mx, my);
        }
    }
}

void GUI_DeploymentTools::SetAttackRangeOfSelected(const SIM_Scenario* scenario)
{
    VLT_ASSERT(scenario != nullptr);
    if (scenario == nullptr)
    {
        return;
    }
    // The scenario's multiplier is applied after the floor of 100 in GetMaxWeaponRange, so a
    // factor of 0.5 can bring a ship's attack range down to 50.
    const float factor = scenario->GetMultiplier(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER);
    for (const auto& icon : GUI_DeploymentIcon::All())
    {
        if (icon->ship != nullptr)
        {
            icon->ship->orders->SetAttackRange(factor * GetMaxWeaponRange(icon->ship));
        }
    }
}

float GUI_DeploymentTools::GetMaxWeaponRange(const SIM_DeployedShip* ship)
{
    VLT_ASSERT(ship != nullptr);
    if (ship == nullptr)
    {
        return 100.0f;
    }
    const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(ship->design);
    VLT_ASSERT(design != nullptr);
    // Starting at 100 gives the floor: a longest range of 80 still returns 100, as does a design
    // without ranged modules.
    float result = 100.0f;
    if (design == nullptr)
    {
        return result;
    }
    for (const SIM_DesignSlot& slot : design->slots)
    {
        if (slot.moduleType == nullptr)
        {
            continue;
        }
        const GIniSection& config = slot.moduleType->GetConfig();
        float value = 0.0f;
        if (config.HasKey("max_range"))
        {
            value = config.GetFloat("max_range", 0.0f);
        }
        // optimum_range replaces max_range when a module has both, even if it is smaller: 500 and
        // 300 count as 300.
        if (config.HasKey("optimum_range"))
        {
            value = config.GetFloat("optimum_range", 0.0f);
        }
        if (value > 0.0f && value > result)
        {
            result = value;
        }
    }
    return result;
}
