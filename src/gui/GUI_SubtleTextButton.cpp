/*
 * Draws a faint white box that brightens while the button is hovered, then hands over to the base
 * button; the box comes first so that what the base draws lies on top.
 */
#include "gui/GUI_SubtleTextButton.h"

#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"

GUI_SubtleTextButton::GUI_SubtleTextButton(GUI_Callback callback, const std::string& textKey,
                                           intptr_t userData)
    : GUI_ButtonText(callback, textKey, userData)
{
}

void GUI_SubtleTextButton::Draw()
{
    D3DEngine& engine = GetD3DEngine();
    const GRect area{rect.left, rect.top, rect.right, rect.bottom};
    const bool lit = hover == 1;
    engine.DrawFilledRect(lit ? 0x40FFFFFFu : 0x20FFFFFFu, area);
    engine.DrawRect(lit ? 0x5CFFFFFFu : 0x40FFFFFFu, area);
    GUI_ButtonBase::Draw();
}

void GUI_SubtleTextButton::DrawLabel()
{
    const float centreY = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    // Centred across the whole button width and placed 13 pixels above the middle: for a button
    // from 100 to 140 that is 107.
    GetTextRenderer().DrawText(LibTextRenderer::AlignCentre, label, static_cast<float>(rect.left),
                               centreY - 13.0f, 0xFFFFFFFFu, static_cast<float>(width));
}
