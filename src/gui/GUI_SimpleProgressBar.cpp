/*
 * Draws the bar from back to front: the box, the fill over it, and the outline last so that the
 * fill cannot cover it.
 */
#include "gui/GUI_SimpleProgressBar.h"

#include <algorithm>

#include "engine/D3DEngine.h"

void GUI_SimpleProgressBar::Draw()
{
    // Keeps the fill inside the frame; a width of 200 at 0.25 fills 50 pixels.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    frameRect = rect;
    fillRect = {rect.left, rect.top,
                rect.left + static_cast<int>(static_cast<float>(width) * fraction), rect.bottom};
    D3DEngine& engine = GetD3DEngine();
    const GRect frame{frameRect.left, frameRect.top, frameRect.right, frameRect.bottom};
    engine.DrawFilledRect(0xC8000000u, frame);
    engine.DrawFilledRect(0xFF2020F0u,
                          GRect{fillRect.left, fillRect.top, fillRect.right, fillRect.bottom});
    engine.DrawRect(0xFFC8C8C8u, frame);
}
