#include "battleui/GUI_GraphKeyButton.h"

#include "battleui/GUI_GraphKey.h"
#include "battleui/GUI_Stat_GraphLine.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "gui/GUI_Tooltip.h"

GUI_GraphKeyButton::GUI_GraphKeyButton(const std::string& labelKey, uint32_t colour)
    : GUI_ButtonText(nullptr, labelKey, 0), colour(colour)
{
}

void GUI_GraphKeyButton::Draw()
{
    const bool hovered = MouseInside();
    if (line != nullptr)
    {
        line->highlighted = hovered;
    }
    D3DEngine& engine = GetD3DEngine();
    const GRect inner{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    const GRect swatch{rect.left + 2, rect.top + 2, rect.left + 18, rect.bottom - 2};
    engine.DrawFilledRect(on ? 0xFF202020u : 0xFF080808u, inner);
    const uint32_t outline = on ? 0xFF808080u : 0xFF404040u;
    engine.DrawRect(outline, inner);
    engine.DrawFilledRect((colour & 0x00FFFFFFu) | 0xF5000000u, swatch);
    engine.DrawRect(outline, swatch);
    LibTextRenderer& text = GetTextRenderer();
    const ShownLabel shown = FitLabel();
    text.SetFont("zekton16.dds", shown.size);
    // The letters stand 2 to 14 px below the top of a 16 px line: a line 8.5 px above the
    // cell's middle centres them in the frame (13 px above put their tops over it).
    text.DrawText(LibTextRenderer::AlignCentre, shown.text, static_cast<float>(rect.left + 20),
                  GetCentreY() - 8.5f * shown.size / 16.0f, on ? 0xFFFFFFFFu : 0xFF606060u,
                  static_cast<float>(rect.right - rect.left - 20));
    text.SetFont("zekton16.dds", 16.0f);
    if (Tooltip() != nullptr)
    {
        Tooltip()->Draw();
    }
}

GUI_GraphKeyButton::ShownLabel GUI_GraphKeyButton::FitLabel() const
{
    ShownLabel shown{label, 16.0f};
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
        return shown;
    // A label wider than its cell is drawn smaller, down to 12 pixels, before it is cut.
    const float room = static_cast<float>(rect.right - rect.left - 24);
    text.SetFont("zekton16.dds", shown.size);
    while (shown.size > 12.0f && static_cast<float>(text.GetTextWidth(label)) > room)
    {
        shown.size -= 1.0f;
        text.SetFont("zekton16.dds", shown.size);
    }
    shown.text = text.FitToWidth(room, label);
    text.SetFont("zekton16.dds", 16.0f);
    return shown;
}

void GUI_GraphKeyButton::Activate()
{
    on = !on;
    if (key != nullptr)
    {
        key->changed = true;
    }
}
