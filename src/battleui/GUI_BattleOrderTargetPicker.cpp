/*
 * Lets the player finish an order by clicking one of their own ships as its target. Begin notes
 * the order's name, the battle and the ordering ship's handle; then Draw shows the prompt and a
 * line to the mouse until OnClick leads to Apply or Cancel. Apply writes the target into the
 * order, while Cancel removes the order, which was added before the pick began. Both look the ship
 * up anew, so a ship lost in the meantime is found missing instead of being used.
 */
#include "battleui/GUI_BattleOrderTargetPicker.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_CommsMessageId.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_ShipOrder.h"
#include "battle/SIM_ShipOrders.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleOrders.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/GUI_SoundManager.h"
#include "render/GUI_Map.h"
#include "render/GUI_Ship.h"

GUI_BattleOrderTargetPicker& GetOrderTargetPicker()
{
    static GUI_BattleOrderTargetPicker picker;
    return picker;
}

void GUI_BattleOrderTargetPicker::Begin(SIM_ShipOrder& order, SIM_Ship& orderingShip)
{
    if (prompt.empty())
    {
        prompt = GetString("ORDER_TARGET_PICKER_SELECT");
    }
    // A name and a handle are kept, not pointers, because the order or the ship may go while the
    // player is still choosing.
    orderName = order.behaviourName;
    battle = &orderingShip.GetBattle();
    ship = orderingShip.GetHandle();
    active = true;
    // Half the longer side in map units; Draw multiplies it by the zoom.
    ringRadius = std::max(orderingShip.width, orderingShip.height) * 0.5f;
}

void GUI_BattleOrderTargetPicker::OnClick(float mx, float my)
{
    // With no battle there is no order to look up, so the pick just ends.
    if (battle == nullptr)
    {
        active = false;
        return;
    }
    SIM_Fleet* fleet = battle->GetPlayerFleet();
    SIM_Ship* best = nullptr;
    float bestDistance = 9999.0f;
    const float zoom = GetBattleMap().zoom;
    if (fleet != nullptr)
    {
        for (SIM_Ship* candidate : fleet->ships)
        {
            auto* drawn = dynamic_cast<GUI_Ship*>(&candidate->GetDrawnShip());
            if (candidate->IsDecoy() || drawn == nullptr || !drawn->IsUnderMouse(mx, my))
            {
                continue;
            }
            const float d = std::hypot(drawn->ScreenX() - mx, drawn->ScreenY() - my);
            // Finds the nearest ship under the mouse within a generous limit: a ship 40 wide at
            // zoom 2 counts up to about 113 px from its centre.
            if (d < std::sqrt(2.0f) * candidate->width * zoom && d < bestDistance)
            {
                bestDistance = d;
                best = candidate;
            }
        }
    }
    // The nearest ship must also be within half its width, 40 px in the same example. Otherwise
    // the click counts as a miss, and the order is dropped.
    if (best != nullptr && bestDistance < best->width * zoom * 0.5f)
    {
        Apply(*best);
        return;
    }
    Cancel();
}

bool GUI_BattleOrderTargetPicker::Apply(SIM_Ship& target)
{
    SIM_Ship* orderingShip = battle != nullptr ? battle->GetShip(ship) : nullptr;
    // A refusal leaves the pick active and the order unchanged.
    if (orderingShip == nullptr || target.fleet != battle->GetPlayerFleet() ||
        !orderingShip->orders)
    {
        return false;
    }
    if (SIM_ShipOrder* order = orderingShip->GetOrders().FindOrder(orderName))
    {
        // The id and the pointer are set together so that they name the same ship.
        order->targetId = target.shipid;
        order->resolvedTarget = &target;
    }
    battle->GetCommsManager().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *orderingShip);
    active = false;
    ship = {};
    orderName.clear();
    if (GUI_BattleOrders* dialog = GUI_BattleOrders::Live())
    {
        dialog->Refresh();
    }
    GetSoundManager().PlayGuiSound(0);
    return true;
}

void GUI_BattleOrderTargetPicker::Cancel()
{
    SIM_Ship* orderingShip = battle != nullptr ? battle->GetShip(ship) : nullptr;
    if (orderingShip != nullptr && orderingShip->orders)
    {
        // Removal by name is enough, because the picker of new orders does not offer a behaviour
        // the ship already holds.
        orderingShip->GetOrders().RemoveOrder(orderName);
    }
    if (GUI_BattleOrders* dialog = GUI_BattleOrders::Live())
    {
        // Must follow the removal: the dialog's strip and sliders hold pointers into the order.
        dialog->Refresh();
    }
    active = false;
    ship = {};
    orderName.clear();
}

void GUI_BattleOrderTargetPicker::Draw(float mx, float my)
{
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("cwfont20.dds", 20.0f);
    text.DrawText(LibTextRenderer::AlignCentre, prompt, 0.0f, 20.0f, 0xFFFFFFFFu,
                  static_cast<float>(ScreenSize().width));
    text.Flush();
    SIM_Ship* orderingShip = battle != nullptr ? battle->GetShip(ship) : nullptr;
    if (orderingShip == nullptr)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    const float sx = map.ToScreenX(orderingShip->x);
    const float sy = map.ToScreenY(orderingShip->y);
    const float dist = std::hypot(mx - sx, my - sy);
    const float r = ringRadius * map.zoom;
    // Leaves no line when the mouse is on or near the ring. It also keeps the distance above zero
    // for the divisions below.
    if (dist <= r + 14.0f)
    {
        return;
    }
    // Sprites turn clockwise from "up"; the line runs from the ship's ring to the mouse.
    const float angle = std::atan2(mx - sx, -(my - sy));
    const float ux = (mx - sx) / dist;
    const float uy = (my - sy) / dist;
    line.SetTexture("gui_target.dds");
    // The texture holds two pictures: the right half is the line, the left half the reticle.
    line.SetTextureCoords(0.5f, 0.0f, 1.0f, 1.0f);
    line.width = 14.0f;
    line.height = dist - (r + 14.0f);
    line.angle = angle;
    // The sprite is placed by its centre. With r = 30 and the mouse 144 px away, the line is 100
    // long, centred at 94, and runs from 44 to 144.
    const float mid = r + 14.0f + line.height / 2.0f;
    line.SetPositionSinCos(sx + ux * mid, sy + uy * mid, std::sin(angle), std::cos(angle));
    line.Draw();
    reticle.SetTexture("gui_target.dds");
    reticle.SetTextureCoords(0.0f, 0.0f, 0.5f, 1.0f);
    reticle.width = 14.0f;
    reticle.height = 14.0f;
    reticle.angle = angle;
    // Set back by half its height, so the reticle's outer edge meets the mouse: centred at 137, it
    // covers 130 to 144.
    reticle.SetPositionSinCos(sx + ux * (dist - 7.0f), sy + uy * (dist - 7.0f), std::sin(angle),
                              std::cos(angle));
    reticle.Draw();
}
