/*
 * Draws one row of the summary: a translucent panel with two lines of text at the left and a frame
 * at the right, whose picture appears once SetIcon has been called.
 */
#include "battleui/GUI_StatsSummaryStrip.h"

#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"

GUI_StatsSummaryStrip::GUI_StatsSummaryStrip()
{
    frame_.SetTexture("square_box.dds");
    frame_.width = 49.0f;
    frame_.height = 49.0f;
    icon_.width = 35.0f;
    icon_.height = 35.0f;
}

void GUI_StatsSummaryStrip::SetIcon(const std::string& texture)
{
    icon_.SetTexture(texture);
    hasIcon = true;
}

void GUI_StatsSummaryStrip::Draw()
{
    const GRect inner{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    GetD3DEngine().DrawFilledRect(0x40000000u, inner);
    // Sprites are placed by their centre: half of the 49-pixel frame is 24.5, so 32.5 leaves 8
    // pixels between the frame and the panel's right edge.
    const float x = static_cast<float>(inner.right) - 32.5f;
    const float y = GetCentreY();
    frame_.SetPosition(x, y);
    frame_.Draw();
    if (hasIcon)
    {
        icon_.SetPosition(x, y);
        icon_.Draw();
    }
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.DrawText(LibTextRenderer::AlignLeft, caption, static_cast<float>(inner.left + 10),
                      static_cast<float>(inner.top), 0xFFFFFFFFu);
    renderer.DrawText(LibTextRenderer::AlignLeft, text, static_cast<float>(inner.left + 10),
                      static_cast<float>(inner.top + 20), 0xFFFFFFFFu);
}
