/*
 * Draws a pulsing glow fixed to a ship's hull. FromRow parses a comma-separated row into a
 * constructor call, and the constructor turns grid values into ship-local units. Render advances
 * the timer, places the sprite on screen, then either hands its quad to the ship light batch while
 * that is gathering or draws it at once. The timer runs only while the ship is ACTIVE.
 */
#include "render/GUI_PowerGlow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "engine/GTokenizer.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_Map.h"
#include "render/GUI_ShipLightBatch.h"

// The period is held at 1 or more because Render divides by it. Grid 128 maps to local 0: on a
// hull 512 wide, x = 192 gives (192 - 128) / 256 * 512 = 128.
GUI_PowerGlow::GUI_PowerGlow(SIM_Ship& ship, float size, float period, const std::string& texture,
                             float alphaStart, float alphaEnd, float x, float y)
    : ship_(ship), period_(std::max(period, 1.0f)), localX_((x - 128.0f) / 256.0f * ship.width),
      // The width for y too: the glow keeps its place on hulls of any length.
      localY_((y - 128.0f) / 256.0f * ship.width), size_(size / 512.0f * ship.width),
      alphaStart_(alphaStart), alphaEnd_(alphaEnd)
{
    childLayer = 2;
    sprite_.SetTexture(texture);
}

std::unique_ptr<GUI_PowerGlow> GUI_PowerGlow::FromRow(SIM_Ship& ship, const std::string& row)
{
    GTokenizer tokens;
    tokens.Init(row);
    const float x = tokens.NextFloat();
    const float y = tokens.NextFloat();
    const float size = tokens.NextFloat();
    const float period = tokens.NextFloat();
    const std::string texture = tokens.NextString();
    // The alphas are optional: count the fields after the texture.
    const std::size_t commas = static_cast<std::size_t>(std::count(row.begin(), row.end(), ','));
    float start = 0.0f;
    float end = 1.0f;
    // Six commas mean seven fields, so both alphas are there. A row with just one of them has five
    // and keeps 0 and 1.
    if (commas >= 6)
    {
        start = tokens.NextFloat();
        end = tokens.NextFloat();
    }
    return std::make_unique<GUI_PowerGlow>(ship, size, period, texture, start, end, x, y);
}

float GUI_PowerGlow::AlphaAt(float phase) const
{
    // Half a sine wave: phases 0 and 1 give alphaStart_, 0.5 gives alphaEnd_. With alphas 0.2 and
    // 0.8, phase 0.25 gives about 0.2 + 0.707 * 0.6 = 0.62.
    const float p = std::clamp(phase, 0.0f, 1.0f);
    return alphaStart_ + std::sin(p * std::numbers::pi_v<float>) * (alphaEnd_ - alphaStart_);
}

void GUI_PowerGlow::Render()
{
    if (ship_.state != SIM_ShipState::ACTIVE)
    {
        return;
    }
    timer_ += GetEffectSettings().frameTime;
    if (timer_ / period_ > 1.0f)
    {
        // Taking off one period, not resetting to 0, keeps the overshoot, so the pulse holds its
        // rhythm.
        timer_ -= period_;
    }
    const float phase = timer_ / period_;
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(localX_, localY_, wx, wy);
    const GUI_Map& map = GetBattleMap();
    sprite_.angle = ship_.heading;
    sprite_.width = sprite_.height = size_ * map.zoom;
    sprite_.SetPosition(map.ToScreenX(wx), map.ToScreenY(wy));
    // Tested after the timer has moved, so a glow out of view goes on pulsing.
    if (!sprite_.IsOnScreen())
    {
        return;
    }
    sprite_.SetColor(static_cast<int>(AlphaAt(phase) * 255.0f), 255, 255, 255);
    GUI_ShipLightBatch& lights = GetShipLightBatch();
    if (lights.IsGathering())
    {
        lights.AddLight(sprite_.texture, sprite_.vertices);
        return;
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    SetBatchTexture(&sprite_.texture);
    batch.AddVertices(sprite_.vertices.data(), 4);
    batch.FlushWith(1);
}
