/*
 * Draws a highlighted box with a caption on the left, a value on the right and a progress bar
 * beneath, all three filled in by the owner.
 */
#include "battleui/GUI_ShipStatStrip.h"

#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_SimpleProgressBar.h"

GUI_ShipStatStrip::GUI_ShipStatStrip()
{
    // Made here, so the owner can set bar->fraction before the first Draw.
    bar = MakeChildWindow<GUI_SimpleProgressBar>();
}

void GUI_ShipStatStrip::Draw()
{
    DrawBox(GUI_BattleTextures::kHighlight, 8, 0.2f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, caption, static_cast<float>(rect.left + 5),
                  static_cast<float>(rect.top - 2), 0xFFFFFFFFu);
    text.DrawText(LibTextRenderer::AlignRight, value, static_cast<float>(rect.left),
                  static_cast<float>(rect.top - 2), 0xFFFFFFFFu,
                  static_cast<float>(rect.right - 10 - rect.left));
    text.Flush();
    // The bar follows the strip's rect at each draw; a strip 33 px high leaves it 9 px.
    bar->SetRect(static_cast<float>(rect.left + 4), static_cast<float>(rect.top + 20),
                 static_cast<float>(rect.right - 4), static_cast<float>(rect.bottom - 4));
    DrawChildWindows();
}
