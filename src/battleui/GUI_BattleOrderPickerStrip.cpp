/*
 * Draws one behaviour in the list of new orders and, when clicked, gives it to the ship of the
 * open orders dialog. The order is added at once, even if it needs a target; the target picker
 * then completes it or takes it away again. In both cases the list closes after the click.
 */
#include "battleui/GUI_BattleOrderPickerStrip.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_CommsMessageId.h"
#include "battle/SIM_ShipOrders.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleOrderPicker.h"
#include "battleui/GUI_BattleOrderTargetPicker.h"
#include "battleui/GUI_BattleOrders.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"

GUI_BattleOrderPickerStrip::GUI_BattleOrderPickerStrip(SIM_BehaviourType& behaviour, bool isEnabled)
    : type(&behaviour), caption(behaviour.GetDisplayName()), enabled(isEnabled)
{
    tooltip = std::make_unique<GUI_Tooltip>(behaviour.description, 20);
}

GUI_BattleOrderPickerStrip::~GUI_BattleOrderPickerStrip() = default;

void GUI_BattleOrderPickerStrip::Draw()
{
    const bool hovered = IsMouseOver(*this);
    if (enabled)
    {
        DrawBox(GUI_BattleTextures::kHighlight, 8.0f, hovered ? 0.4f : 0.2f, true, rect.left,
                rect.top, rect.right, rect.bottom);
    }
    else
    {
        DrawBox(GUI_BattleTextures::kHighlightBlack, 8.0f, 0.4f, true, rect.left, rect.top,
                rect.right, rect.bottom);
    }
    LibTextRenderer& text = GetTextRenderer();
    text.DrawText(LibTextRenderer::AlignCentre, caption, static_cast<float>(rect.left),
                  static_cast<float>(rect.top), enabled ? 0xFFFFFFFFu : 0xFF909090u,
                  static_cast<float>(rect.right - rect.left));
    // Outside the enabled test, so a greyed behaviour can still explain itself.
    if (hovered)
    {
        tooltip->CheckDelay();
    }
    tooltip->Draw();
}

bool GUI_BattleOrderPickerStrip::OnClick(float x, float y)
{
    // A greyed strip reports the click as not taken, even when it lies inside.
    if (!enabled || !IsInside(x, y))
    {
        return false;
    }
    GUI_BattleOrders* dialog = GUI_BattleOrders::Live();
    VLT_ASSERT(dialog != nullptr);
    SIM_Ship* ship = dialog != nullptr ? dialog->GetShip() : nullptr;
    VLT_ASSERT(ship != nullptr);
    // Covers a missing dialog too, since the ship is then null as well; past this point the dialog
    // can be used.
    if (ship == nullptr)
    {
        return false;
    }
    // Both values start at 0. The order has to exist before Begin, which notes its name to find it
    // again later.
    SIM_ShipOrder& order = ship->GetOrders().AddOrder(type->GetName(), 0.0f, 0.0f);
    dialog->Refresh();
    if (type->needsTarget)
    {
        // The crew's confirmation waits here: the picker sends it once a target has been applied.
        GetOrderTargetPicker().Begin(order, *ship);
    }
    else
    {
        // The ship's AI reads its orders as it decides; the crew confirms them.
        dialog->GetBattle().GetCommsManager().Say(SIM_CommsMessageId::COM_NEWORDERS, 0.2f, *ship);
    }
    if (GUI_BattleOrderPicker* picker = GUI_BattleOrderPicker::Live())
    {
        // The picker owns this strip, so destroying it on the spot would remove the object whose
        // method is still running.
        GetWindowManager().QueueDelete(picker);
    }
    GetSoundManager().PlayGuiSound(0);
    return true;
}
