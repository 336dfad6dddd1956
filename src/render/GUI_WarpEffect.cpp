/*
 * Works out where a warping ship is drawn and how opaque it is, from the phase and progress of its
 * timing. The ship's own position is only read; PlaceSprite turns the drawn place into a screen
 * sprite.
 */
#include "render/GUI_WarpEffect.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Ship.h"
#include "engine/BaseSprite.h"
#include "engine/MathFunctions.h"
#include "render/GUI_Map.h"

namespace
{
constexpr float kRunUp = 300.0f;
} // namespace

GUI_WarpEffect::GUI_WarpEffect(SIM_Ship& ship) : ship_(ship)
{
    timing_.Begin(ship);
}

bool GUI_WarpEffect::DrawnPlace(float& x, float& y, float& alpha) const
{
    const int phase = timing_.Phase();
    const bool out = timing_.IsOut();
    // Phase 0 is the wait: an arriving ship is hidden, while a leaving one stays at its place,
    // fully opaque.
    if (phase == 0 && !out)
    {
        return false;
    }
    // Warp-in runs t from 0 to 1; warp-out runs it back, so the ship speeds away and fades.
    const float t = out ? (phase == 0 ? 1.0f : 1.0f - Progress()) : Progress();
    // The sine slows the slide towards the ship's place: at t = 0.5, e is about 0.71, leaving some
    // 88 of the 300 units.
    const float e = std::sin(t * kPi / 2.0f);
    const float h = ship_.heading * kDegreesToRadians;
    const float dir = out ? -1.0f : 1.0f;
    // Heading 0 points to negative y, so the start lies at y + 300 for an arrival and y - 300 for
    // a departure.
    const float startX = ship_.x - dir * kRunUp * std::sin(h);
    const float startY = ship_.y + dir * kRunUp * std::cos(h);
    x = ship_.x - (1.0f - e) * (ship_.x - startX);
    y = ship_.y - (1.0f - e) * (ship_.y - startY);
    alpha = t;
    return true;
}

bool GUI_WarpEffect::PlaceSprite(BaseSprite& sprite, float width, float height) const
{
    float x = 0.0f;
    float y = 0.0f;
    float t = 0.0f;
    if (!DrawnPlace(x, y, t))
    {
        return false;
    }
    const GUI_Map& map = GetBattleMap();
    sprite.width = width * map.zoom;
    sprite.height = height * map.zoom;
    sprite.angle = ship_.heading;
    sprite.SetPositionSinCos(map.ToScreenX(x), map.ToScreenY(y), ship_.sinHeading,
                             ship_.cosHeading);
    const int alpha = static_cast<int>(t * 255.0f);
    sprite.SetColor(alpha, 255, 255, 255);
    return sprite.IsOnScreen();
}
