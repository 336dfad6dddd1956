/*
 * Lists the behaviour types as strips in a modal window to the right of the orders dialog. The
 * constructor reads the live dialog for both its position and its ship, so the dialog has to be
 * open first. Offers decides which strips can be clicked, and the strips themselves carry out the
 * choice.
 */
#include "battleui/GUI_BattleOrderPicker.h"

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipOrders.h"
#include "battleui/GUI_BattleOrderPickerStrip.h"
#include "battleui/GUI_BattleOrders.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_CloseButton.h"
#include "gui/GUI_WindowManager.h"

GUI_BattleOrderPicker* GUI_BattleOrderPicker::Create()
{
    return GUI_BattleOrderPicker::Reopen();
}

bool GUI_BattleOrderPicker::Offers(const SIM_Ship& ship, const std::string& name)
{
    // A ship may have no orders object yet; it then holds nothing that could be a duplicate.
    if (ship.orders && ship.GetOrders().HasOrder(name))
    {
        return false;
    }
    const SIM_ShipClass shipClass = ship.GetHullClass();
    if (shipClass == SIM_ShipClass::FIGHTER && name == "KEEPMOVING")
    {
        return false;
    }
    // The mirror of the test above: fighters are refused KEEPMOVING, and the other classes
    // STICKTOGETHER. Other behaviours the ship does not hold yet are offered.
    return !(shipClass != SIM_ShipClass::FIGHTER && name == "STICKTOGETHER");
}

GUI_BattleOrderPicker::GUI_BattleOrderPicker()
{
    const auto& types = SIM_BehaviourType::All();
    // The extra 32 px are the 24 above and 8 below the inner panel, so ten types give a height of
    // 332 with 300 for the strips.
    const float height = 30.0f * static_cast<float>(types.size()) + 32.0f;
    GUI_BattleOrders* dialog = GUI_BattleOrders::Live();
    VLT_ASSERT(dialog != nullptr);
    const float left = dialog != nullptr ? static_cast<float>(dialog->rect.right) : 0.0f;
    // Centres the list on the dialog's height: for a dialog from 100 to 500 and a height of 332,
    // the top is 300 - 166 = 134.
    const float top =
        dialog != nullptr
            ? static_cast<float>(dialog->rect.top + dialog->rect.bottom) / 2.0f - height / 2.0f
            : 0.0f;
    SetRect(left, top, left + 200.0f, top + height);
    background.SetTexture("box_background.jpg");
    background.width = 200.0f;
    background.height = height;
    background.SetTextureCoords(0.0f, 0.0f, 200.0f / 1024.0f, height / 1024.0f);
    background.SetPosition(left + 100.0f, top + height / 2.0f);
    inner = {rect.left + 8, rect.top + 24, rect.right - 8, rect.bottom - 8};
    auto* close = MakeButton<GUI_CloseButton>();
    close->callback = OnClose;
    close->SetRect(static_cast<float>(rect.right - 20), static_cast<float>(rect.top + 4),
                   static_cast<float>(rect.right - 4), static_cast<float>(rect.top + 20));
    AddToWindowManager();
    MakeModal();
    SIM_Ship* ship = dialog != nullptr ? dialog->GetShip() : nullptr;
    VLT_ASSERT(ship != nullptr);
    float y = static_cast<float>(inner.top);
    for (const auto& type : types)
    {
        // Refused behaviours still get a strip, which keeps the count in step with the height
        // worked out above. Without a ship they are all greyed.
        const bool offered = ship != nullptr && Offers(*ship, type->GetName());
        auto* strip = MakeChildWindow<GUI_BattleOrderPickerStrip>(*type, offered);
        strip->SetRect(static_cast<float>(inner.left), y, static_cast<float>(inner.right),
                       y + 30.0f);
        y += 30.0f;
    }
}

GUI_BattleOrderPicker::~GUI_BattleOrderPicker() = default;

void GUI_BattleOrderPicker::OnClose(intptr_t)
{
    if (GUI_BattleOrderPicker* open = Live())
    {
        // Queued, because the call comes from a button this window owns and which is still running
        // its callback.
        GetWindowManager().QueueDelete(open);
    }
}

void GUI_BattleOrderPicker::Draw()
{
    background.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawClientPanel(inner);
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    // The strips draw their captions without choosing a font, so it must be set before the child
    // windows are drawn.
    text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    text.Flush();
}
