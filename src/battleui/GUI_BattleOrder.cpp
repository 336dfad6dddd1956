/*
 * Draws one standing order as a strip with its caption, up to two value sliders and a remove
 * button. The constructor picks the children from the behaviour type, and Draw places them anew
 * from the strip's rectangle each time. The sliders write straight into the order, so the order
 * must outlive the strip.
 */
#include "battleui/GUI_BattleOrder.h"

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_ShipOrder.h"
#include "battleui/GUI_BattleOrderSlider.h"
#include "battleui/GUI_BattleOrders.h"
#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_IconButton.h"
#include "gui/GUI_Tooltip.h"

int GUI_BattleOrder::HeightFor(const SIM_ShipOrder& order)
{
    const SIM_BehaviourType* type = order.type;
    // One slider needs the same height as two, since they sit side by side. An order without a
    // type counts as having no values.
    return type != nullptr && (type->usesFloat1 || type->usesFloat2) ? 70 : 30;
}

GUI_BattleOrder::GUI_BattleOrder(SIM_ShipOrder& shown) : order(&shown)
{
    const SIM_BehaviourType* type = order->type;
    if (type != nullptr)
    {
        caption = type->GetDisplayName();
        // The two values are independent: a behaviour with just the second leaves slider1 null,
        // and its slider still takes the right half.
        if (type->usesFloat1)
        {
            slider1 = MakeChildWindow<GUI_BattleOrderSlider>(
                type->float1Label, type->float1Min, type->float1Max,
                type->float1Unit == "PERCENTAGE", order->float1);
        }
        if (type->usesFloat2)
        {
            slider2 = MakeChildWindow<GUI_BattleOrderSlider>(
                type->float2Label, type->float2Min, type->float2Max,
                type->float2Unit == "PERCENTAGE", order->float2);
        }
        tooltip = std::make_unique<GUI_Tooltip>(type->description, 20);
    }
    // The callback captures the order pointer and not the strip, so it does not depend on the
    // strip's own members.
    auto* remove = MakeButton<GUI_IconButton>(
        [shownOrder = order](intptr_t) { GUI_BattleOrders::OnRemoveOrder(*shownOrder); }, "", 0);
    remove->normalSprite.SetTexture("button_close.dds");
    remove->hoverSprite.SetTexture("button_close_h.dds");
}

GUI_BattleOrder::~GUI_BattleOrder() = default;

void GUI_BattleOrder::Draw()
{
    DrawBox(GUI_BattleTextures::kHighlightBlack, 8.0f, 0.2f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    const float l = static_cast<float>(rect.left);
    const float r = static_cast<float>(rect.right);
    const float t = static_cast<float>(rect.top);
    const float b = static_cast<float>(rect.bottom);
    const float mid = (l + r) / 2.0f;
    // In a strip from 0 to 300 the middle is 150: the first slider spans 10 to 120, the second 140
    // to 270, and the button 280 to 296.
    if (slider1 != nullptr)
    {
        slider1->SetRect(l + 10.0f, t + 28.0f, mid - 30.0f, b);
    }
    if (slider2 != nullptr)
    {
        slider2->SetRect(mid - 10.0f, t + 28.0f, r - 30.0f, b);
    }
    if (!Buttons().empty())
    {
        Buttons().front()->SetRect(r - 20.0f, t + 4.0f, r - 4.0f, t + 20.0f);
        // The cast relies on the first button being the icon button made in the constructor.
        static_cast<GUI_IconButton*>(Buttons().front().get())->LayoutSprites();
    }
    DrawButtons();
    DrawChildWindows();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, caption, l, t, 0xFFFFFFFFu, r - l);
    text.Flush();
    if (tooltip)
    {
        if (IsMouseOver(*this))
        {
            tooltip->CheckDelay();
        }
        tooltip->Draw();
    }
}
