/*
 * Moves a single hull fragment and writes its six vertices for the collection's draw call. Until
 * Release the collection calls PlaceOnShip each frame; afterwards Draw alone advances position,
 * spin and fade. Texture coordinates and depth are left as the collection set them.
 */
#include "render/GUI_Breakup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/GUI_Map.h"

const GOrderedRegistry<GUI_Breakup>& GUI_Breakup::AllPieces()
{
    return LiveObjects<GUI_Breakup>();
}

GUI_Breakup::GUI_Breakup(GVertex2* vertices) : vertices_(vertices) {}

GUI_Breakup::~GUI_Breakup() = default;

// With sine 1 and cosine 0, an offset of (10, 0) lands at (shipX, shipY + 10).
void GUI_Breakup::PlaceOnShip(float shipX, float shipY, float heading, float sine, float cosine)
{
    x = shipX + offsetX * cosine - offsetY * sine;
    y = shipY + offsetY * cosine + offsetX * sine;
    angle = heading;
}

void GUI_Breakup::Release()
{
    released = true;
    visible = true;
    ageSinceRelease = 0.0f;
}

bool GUI_Breakup::Draw(float frameTime)
{
    // The frame that brought alpha to 0 also wrote zero-size, colourless vertices, so the stale
    // ones left in the array show nothing.
    if (alpha <= 0.0f)
    {
        visible = false;
        return false;
    }
    if (released)
    {
        // Motion is counted in steps of 12 ms: a 24 ms frame moves the piece by twice its
        // velocity.
        const float step = frameTime / 12.0f;
        ageSinceRelease += frameTime;
        // A fade time of 0 would divide by zero: such a piece is gone at once.
        const float t = fadeTime > 0.0f ? std::clamp(ageSinceRelease / fadeTime, 0.0f, 1.0f) : 1.0f;
        const float a = 1.0f - t;
        drawnWidth = a * pieceWidth;
        drawnHeight = a * pieceHeight;
        alpha = a;
        spin *= 1.0f - 0.02f * step;
        x += step * velocityX;
        y += step * velocityY;
        angle += step * spin;
        // fmod keeps the sign, so -10 stays -10 and needs the correction to 350.
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f)
        {
            angle += 360.0f;
        }
    }
    const GUI_Map& map = GetBattleMap();
    sprite_.angle = angle;
    sprite_.width = drawnWidth * map.zoom;
    sprite_.height = drawnHeight * map.zoom;
    sprite_.SetPosition(map.ToScreenX(x), map.ToScreenY(y));
    static constexpr int kCorner[6] = {0, 1, 2, 2, 1, 3};
    const auto byte = static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f);
    // The fade scales colour as well as alpha: alpha 0.5 gives 0x7F7F7F7F.
    const std::uint32_t colour = (byte << 24) | (byte << 16) | (byte << 8) | byte;
    for (int k = 0; k < 6; ++k)
    {
        const GVertex& corner = sprite_.vertices[static_cast<std::size_t>(kCorner[k])];
        vertices_[k].x = corner.x;
        vertices_[k].y = corner.y;
        vertices_[k].color = colour;
    }
    return true;
}
