/*
 * Draws a hull light that grows over each period and then starts again. The constructor reads the
 * row's fields in order and sets the starting phase. Render advances the timer, asks SideAt for
 * the size in pixels, and passes the quad to the ship light batch while that is gathering or draws
 * it directly.
 */
#include "render/GUI_RunningLight.h"

#include <algorithm>

#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/ErrorFunctions.h"
#include "engine/GTokenizer.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_Map.h"
#include "render/GUI_ShipLightBatch.h"

GUI_RunningLight::GUI_RunningLight(SIM_Ship& ship, const std::string& row, float phase)
    : ship_(ship)
{
    childLayer = 2;
    GTokenizer tokens;
    tokens.Init(row);
    // Grid 128 maps to local 0: on a hull 512 wide, x = 64 gives -128. Here y scales with the
    // hull's height.
    localX_ = (tokens.NextFloat() - 128.0f) / 256.0f * ship.width;
    localY_ = (tokens.NextFloat() - 128.0f) / 256.0f * ship.height;
    // At least 1, because SideAt divides by it.
    period_ = std::max(tokens.NextFloat(), 1.0f);
    size_ = tokens.NextFloat();
    const int frame = tokens.NextInt();
    VLT_ASSERT(frame < 4);
    // The clamp keeps the cell on the sheet even where the assertion doesn't stop the program.
    BaseSprite::SetFrame(std::clamp(frame, 0, 3), sprite_, 4);
    timer_ = period_ * phase;
}

float GUI_RunningLight::SideAt(float timer, float zoom) const
{
    float s = zoom * size_;
    if (s < 1.0f)
    {
        return 0.0f;
    }
    // Size 5 at zoom 2 is 10 pixels at full growth: half a period in gives 5, a tenth gives 1,
    // which is too small and returns 0.
    s *= std::clamp(timer / period_, 0.0f, 1.0f);
    return s > 2.0f ? s : 0.0f;
}

void GUI_RunningLight::Render()
{
    const GUI_Map& map = GetBattleMap();
    // These tests look at the ship and the settings, not the light, so a ship's lights pause
    // together and keep their offsets.
    if (!GetEffectSettings().runningLights || ship_.outOfPlay ||
        ship_.state == SIM_ShipState::WARPING || ship_.state == SIM_ShipState::RETREATED ||
        map.IsOffScreen(ship_.x, ship_.y, 300.0f))
    {
        return;
    }
    timer_ += GetEffectSettings().frameTime;
    // Measured before the timer wraps, so the frame that ends a period shows the full size.
    const float side = SideAt(timer_, map.zoom);
    if (timer_ >= period_)
    {
        timer_ -= period_;
    }
    if (side <= 0.0f)
    {
        return;
    }
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(localX_, localY_, wx, wy);
    sprite_.width = sprite_.height = side;
    sprite_.angle = ship_.heading;
    sprite_.SetPositionFast(map.ToScreenX(wx), map.ToScreenY(wy));
    if (!sprite_.IsOnScreen())
    {
        return;
    }
    if (texture_ == nullptr)
    {
        LoadTexture("runninglight.dds", texture_);
    }
    GUI_ShipLightBatch& lights = GetShipLightBatch();
    if (lights.IsGathering())
    {
        lights.AddLight(texture_, sprite_.vertices);
        return;
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    SetBatchTexture(&texture_);
    batch.AddVertices(sprite_.vertices.data(), 4);
    batch.FlushWith(1);
}
