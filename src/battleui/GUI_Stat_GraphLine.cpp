/*
 * Draws one graph line as a chain of segments in a packed colour, or in white while highlighted.
 */
#include "battleui/GUI_Stat_GraphLine.h"

#include "battleui/GUI_GraphKeyButton.h"
#include "engine/D3DEngine.h"

void GUI_Stat_GraphLine::SetColour(int red, int green, int blue, int alpha)
{
    // Alpha goes in the top byte: 255, 128, 0 with alpha 255 gives 0xFFFF8000. Values must lie in
    // 0 to 255, or they spill into other channels.
    colour_ = (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(red) << 16) |
              (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
}

void GUI_Stat_GraphLine::Draw()
{
    // A highlighted line is left to a direct DrawLine call, which does not check the key button. A
    // line without a button counts as switched on.
    if ((keyButton != nullptr && !keyButton->on) || highlighted)
    {
        return;
    }
    DrawLine();
}

void GUI_Stat_GraphLine::DrawLine()
{
    const uint32_t colour = highlighted ? 0xFFFFFFFFu : colour_;
    D3DEngine& engine = GetD3DEngine();
    // Plain colour: the segments are sprites, which would otherwise take the bound texture.
    engine.SetTexture(nullptr);
    // Starts at 1 to join each point to the one before; fewer than two points draw nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        engine.DrawLineSprite(colour, thickness, points[i - 1].x, points[i - 1].y, points[i].x,
                              points[i].y);
    }
}
