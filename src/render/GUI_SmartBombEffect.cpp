/*
 * Plays a timed blast that follows its ship. Start arms it and may be called again to restart a
 * running one; Render ages it, takes side and alpha from the share of life passed, and draws one
 * quad with two textures. The ship is held by reference, so it must outlive the effect.
 */
#include "render/GUI_SmartBombEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/MathFunctions.h"
#include "render/GUI_Map.h"

GUI_SmartBombEffect::GUI_SmartBombEffect(SIM_Ship& ship, float radius)
    : ship_(ship), radius_(radius)
{
    LoadTexture("smartbomb_alpha.dds", alphaTexture_);
    LoadTexture("smartbomb_texture.dds", plasmaTexture_);
}

void GUI_SmartBombEffect::Start()
{
    active_ = true;
    elapsed_ = 0.0f;
    duration_ = kDurationMs;
}

float GUI_SmartBombEffect::SideAt(float t) const
{
    // The sine runs from -90 to 100 degrees. With a radius of 100 the side starts at 100, peaks at
    // 200 near t = 0.95 and ends just under that.
    const float m = 0.75f + 0.25f * std::sin((190.0f * t - 90.0f) * kDegreesToRadians);
    return 2.0f * radius_ * m;
}

float GUI_SmartBombEffect::AlphaAt(float t)
{
    // For example, t = 0.1 gives 0.4, the middle stays at 1, and t = 0.9 gives 0.5.
    float alpha = 1.0f;
    if (t < 0.25f)
    {
        alpha = 4.0f * t;
    }
    else if (t > 0.8f)
    {
        alpha = 1.0f - (t - 0.8f) / 0.2f;
    }
    return std::clamp(alpha, 0.0f, 1.0f);
}

void GUI_SmartBombEffect::Render(float dt)
{
    if (!active_)
    {
        return;
    }
    elapsed_ += dt;
    // Ends before drawing, so t stays below 1 in the quad.
    if (elapsed_ >= duration_)
    {
        active_ = false;
        return;
    }
    const float t = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    const GUI_Map& map = GetBattleMap();
    placement_.width = placement_.height = SideAt(t) * map.zoom;
    placement_.angle = ship_.heading;
    placement_.SetPositionSinCos(map.ToScreenX(ship_.x), map.ToScreenY(ship_.y), ship_.sinHeading,
                                 ship_.cosHeading);
    if (!placement_.IsOnScreen())
    {
        return;
    }
    quad_.SetCorners(placement_);
    quad_.SetColour(static_cast<uint32_t>(static_cast<int>(AlphaAt(t) * 255.0f)) << 24 | 0xFFFFFFu);
    // The plasma zooms in as the blast ages.
    const float d = 0.41f * t;
    // The sampled window shrinks around the centre, from the whole texture at t = 0 towards 0.41
    // to 0.59 at the end, which enlarges the pattern.
    quad_.SetSecondCoords(d, d, 1.0f - d, 1.0f - d);
    GUI_TwoTextureQuad::Begin(GUI_TwoTextureQuad::Addressing::CLAMP,
                              GUI_TwoTextureQuad::Colour::STAGE1_TEXTURE);
    quad_.Draw(alphaTexture_, plasmaTexture_);
    GUI_TwoTextureQuad::End();
}
