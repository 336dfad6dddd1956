/*
 * Draws one nozzle glow whose alpha follows the ship's speed and whose size wanders at random.
 * Each frame UpdatePlacement must run first, since it sets the intensity and the sprite corners
 * that PrepareColourQuad copies into the quad. The quad is then drawn at once or, while the light
 * batch is gathering, handed to it. Flicker and colour band advance only in frames where the glow
 * is lit and on screen.
 */
#include "render/GUI_EngineGlow.h"

#include <algorithm>

#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/GTokenizer.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_Map.h"
#include "render/GUI_ShipLightBatch.h"

// The row's grid has its centre at 128, so x = 192 becomes a quarter of the ship's width from the
// middle. Width and height are kept as given.
GUI_EngineGlow::GUI_EngineGlow(SIM_Ship& ship, const std::string& texture, float factor, float x,
                               float y, float width, float height)
    : ship_(ship), factor_(factor), localX_((x - 128.0f) / 256.0f * ship.width),
      localY_((y - 128.0f) / 256.0f * ship.height), width_(width), height_(height)
{
    childLayer = 0;
    sprite_.SetTexture(texture);
}

std::unique_ptr<GUI_EngineGlow> GUI_EngineGlow::FromRow(SIM_Ship& ship, const std::string& row)
{
    GTokenizer tokens;
    tokens.Init(row);
    // Each call takes the next token, so the reads must follow the order of the row; the two
    // unused strings are read only to reach the factor.
    const float x = tokens.NextFloat();
    const float y = tokens.NextFloat();
    const float width = tokens.NextFloat();
    const float height = tokens.NextFloat();
    const std::string texture = tokens.NextString();
    tokens.NextString(); // the particles of the exhaust
    tokens.NextString(); // the batch flag
    const float factor = tokens.NextFloat();
    if (texture.find(".dds") == std::string::npos)
    {
        return nullptr;
    }
    return std::make_unique<GUI_EngineGlow>(ship, texture, factor, x, y, width, height);
}

bool GUI_EngineGlow::UpdatePlacement()
{
    // A ship with no top speed gets no glow instead of a division by zero, and one above its top
    // speed is held at full intensity.
    intensity_ =
        ship_.maxSpeed > 0.0f ? std::clamp(ship_.speed / ship_.maxSpeed, 0.0f, 1.0f) : 0.0f;
    if (intensity_ <= 0.0f)
    {
        return false;
    }
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(localX_, localY_, wx, wy);
    const GUI_Map& map = GetBattleMap();
    // Blends from the previous size factor to the target over 100 ms: from 0.9 to 1.0 with the
    // timer at 50, the factor is 0.95.
    const float m = flickerTimer_ / 100.0f;
    const float s = (1.0f - m) * flickerPrevious_ + m * flickerTarget_;
    sprite_.width = s * width_ * map.zoom;
    sprite_.height = s * height_ * map.zoom;
    sprite_.angle = ship_.heading;
    sprite_.SetPositionSinCos(map.ToScreenX(wx), map.ToScreenY(wy), ship_.sinHeading,
                              ship_.cosHeading);
    return true;
}

void GUI_EngineGlow::UpdateFlicker(float dt)
{
    flickerTimer_ += dt;
    if (flickerTimer_ > 100.0f)
    {
        // The reached target becomes the new starting point, so the size does not jump when the
        // timer returns to zero.
        flickerPrevious_ = flickerTarget_;
        flickerTarget_ = GetEffectRandom().Range(0.9f, 1.0f);
        flickerTimer_ = 0.0f;
    }
}

void GUI_EngineGlow::PrepareColourQuad(float dt)
{
    UpdateFlicker(dt);
    colourScroll_ -= dt / 500.0f;
    colourQuad_.SetSecondCoords(0.0f, colourScroll_, 1.0f, colourScroll_ + 0.5f);
    // Alpha sits in the top byte above white: intensity 0.5 gives 127, so the colour is
    // 0x7FFFFFFF.
    colourQuad_.SetColour(static_cast<uint32_t>(static_cast<int>(intensity_ * 255.0f)) << 24 |
                          0xFFFFFFu);
    colourQuad_.SetCorners(sprite_);
    if (colours_ == nullptr)
    {
        LoadTexture("engine_colors.dds", colours_);
    }
}

void GUI_EngineGlow::DrawColourQuad(float dt)
{
    PrepareColourQuad(dt);
    GUI_TwoTextureQuad::Begin(GUI_TwoTextureQuad::Addressing::MIRROR,
                              GUI_TwoTextureQuad::Colour::STAGE0);
    colourQuad_.Draw(sprite_.texture, colours_);
    GUI_TwoTextureQuad::End();
}

void GUI_EngineGlow::Render()
{
    if (!UpdatePlacement() || !sprite_.IsOnScreen())
    {
        return;
    }
    GUI_ShipLightBatch& batch = GetShipLightBatch();
    if (!batch.IsGathering())
    {
        DrawColourQuad(GetEffectSettings().frameTime);
        return;
    }
    PrepareColourQuad(GetEffectSettings().frameTime);
    batch.AddEngineGlow(sprite_.texture, colours_, colourQuad_.vertices);
}
