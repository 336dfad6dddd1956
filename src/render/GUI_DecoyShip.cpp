/*
 * Draws a decoy as a flickering hologram: a translucent hull, the beam that projects it and thin
 * scan strips. Render first lets FollowDecoy turn changes of the simulation's state into the
 * view's own fade state, then works out visibility, body size and intensity, and only then draws,
 * because DrawProjection reads the body's width and the intensity. Rescan picks new random values
 * now and then. The drawing changes shared device state, so the steps put back what the next one
 * would trip over.
 */
#include "render/GUI_DecoyShip.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_ShipModule.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/GShaderEffect.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "platform/GfxDevice.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"

namespace
{
// Without the clamp an alpha of 300 would lose its high bit in the shift and come out as 44.
std::uint32_t WhiteWithAlpha(int alpha)
{
    return (static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
}
} // namespace

GUI_DecoyShip::GUI_DecoyShip(SIM_DecoyShip& decoy) : decoy_(decoy)
{
    const SIM_ShipHull* hull = decoy_.design ? decoy_.design->hull : nullptr;
    if (hull != nullptr)
    {
        const std::string sprite = hull->GetSprite();
        if (decoy_.IsFighter() && sprite.size() > 4)
        {
            // Swaps the four-character extension: "scout.dds" becomes "scout_sprite.dds". The hull
            // is in the left half of that sheet.
            bodyTexture_ = FindOrLoadTexture(sprite.substr(0, sprite.size() - 4) + "_sprite.dds");
            body_.SetTextureCoords(0.0f, 0.0f, 0.5f, 1.0f);
        }
        else
        {
            bodyTexture_ = FindOrLoadTexture(sprite);
        }
    }
    for (GVertex& v : body_.vertices)
    {
        v.color = 0x80FFFFFF;
    }
    scanlines_ = FindOrLoadTexture("scanlines.bmp");
    projectionTexture_ = FindOrLoadTexture("projection.dds");
    projectionAlpha_ = FindOrLoadTexture("projection_alpha.dds");
    flickerPeriod_ = GetEffectRandom().Range(20.0f, 40.0f);
    // A decoy parked at the start has nothing to fade out.
    seenState_ = static_cast<int>(decoy_.hologramState);
    state_ = decoy_.deployed ? kShown : kGone;
    visibility_ = decoy_.deployed ? 1.0f : 0.0f;
    const float u[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float v[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < projection_.size(); ++i)
    {
        projection_[i].u = u[i];
        projection_[i].v = v[i];
        projection_[i].u2 = u[i];
    }
    Rescan();
}

void GUI_DecoyShip::Rescan()
{
    GUI_EffectRandom& random = GetEffectRandom();
    rescanTimer_ = 0.0f;
    scanSource_ = random.Next() * 1.5f + 0.5f;
    glitch_ = random.Next() < 0.05f;
    // The beam shows a slice a quarter of the texture high: source 1.25 gives v2 from 0.625 at the
    // left corners to 0.875 at the right ones. It can run past 1, which is why DrawProjection
    // mirrors the second address mode.
    const float c = scanSource_ / 2.0f;
    projection_[0].v2 = c;
    projection_[1].v2 = c + 0.25f;
    projection_[2].v2 = c;
    projection_[3].v2 = c + 0.25f;
    for (int i = 0; i < kScanLines; ++i)
    {
        scanPoints_[static_cast<std::size_t>(i * 2)] = (random.Next() - 0.5f) * decoy_.width;
        scanPoints_[static_cast<std::size_t>(i * 2 + 1)] = (random.Next() - 0.5f) * decoy_.height;
    }
}

// Acts on a change of state only; otherwise the timer would restart at 0 each frame and the fade
// would not move on. A fade-out is ignored when the view is already gone, and other states are
// just remembered.
void GUI_DecoyShip::FollowDecoy()
{
    const int simState = static_cast<int>(decoy_.hologramState);
    if (simState == seenState_)
    {
        return;
    }
    seenState_ = simState;
    if (simState == static_cast<int>(SIM_DecoyShip::HologramState::FADING_IN))
    {
        state_ = kAppearing;
        stateTimer_ = 0.0f;
    }
    else if (simState == static_cast<int>(SIM_DecoyShip::HologramState::FADING_OUT) &&
             state_ != kGone)
    {
        state_ = kVanishing;
        stateTimer_ = 0.0f;
    }
}

void GUI_DecoyShip::UpdateVisibility(float dt)
{
    switch (state_)
    {
    case kAppearing:
        stateTimer_ += dt;
        if (stateTimer_ > kFadeMs)
        {
            state_ = kShown;
            stateTimer_ = 0.0f;
            visibility_ = 1.0f;
        }
        else
        {
            // Half of kFadeMs gives 0.5, which Render uses as a scale, so the hull grows from
            // nothing.
            visibility_ = stateTimer_ / kFadeMs;
        }
        break;
    case kShown:
        visibility_ = 1.0f;
        break;
    case kVanishing:
        stateTimer_ += dt;
        if (stateTimer_ > kFadeMs)
        {
            state_ = kGone;
            visibility_ = 0.0f;
        }
        else
        {
            visibility_ = 1.0f - stateTimer_ / kFadeMs;
        }
        break;
    default:
        break;
    }
    visibility_ = std::clamp(visibility_, 0.0f, 1.0f);
}

void GUI_DecoyShip::Render(GShaderEffect& hologram, float dt)
{
    FollowDecoy();
    UpdateVisibility(dt);
    if (state_ == kGone)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    body_.width = decoy_.width * visibility_ * map.zoom;
    body_.height = decoy_.height * visibility_ * map.zoom;
    body_.angle = decoy_.heading;
    body_.SetPositionSinCos(map.ToScreenX(decoy_.x), map.ToScreenY(decoy_.y), decoy_.sinHeading,
                            decoy_.cosHeading);

    float c = 0.0f;
    flickerTimer_ += dt;
    if (flickerTimer_ > flickerPeriod_)
    {
        flickerPeriod_ = GetEffectRandom().Range(20.0f, 40.0f);
        flickerTimer_ = 0.0f;
    }
    else
    {
        c = flickerTimer_ / flickerPeriod_;
    }
    rescanTimer_ += dt;
    // dt is in milliseconds, so frames of 16 ms rescan each time and frames of 2 ms every fourth
    // time.
    if (rescanTimer_ >= 7.0f)
    {
        Rescan();
    }
    // Half a sine wave per period: 0.5 at the ends, 0.75 in the middle.
    intensity_ = std::sin(c * kPi) * 0.25f + 0.5f;

    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    // DrawProjection uses the device without a test of its own, so a missing one has to stop here.
    if (device == nullptr)
    {
        return;
    }
    // Quads already batched have to go out under the blending they were added for.
    GlobalVertexBuffer().Flush();
    engine.SetAdditiveBlending();
    DrawProjection();
    engine.SetTexture(nullptr);

    if (glitch_)
    {
        engine.SetAdditiveBlending();
    }
    else
    {
        engine.SetNormalBlending();
    }
    CLoadedTexture::Bind(bodyTexture_);
    device->SetTexture(1, scanlines_ != nullptr ? scanlines_->texture : nullptr);
    GShaderEffect::SetVariable(hologram, "scan_src", scanSource_);
    GShaderEffect::SetVariable(hologram, "intensity", intensity_);
    // The hull is drawn even when the effect does not begin; End must match a Begin that
    // succeeded.
    const bool began = GShaderEffect::Begin(hologram);
    body_.Draw();
    if (began)
    {
        GShaderEffect::End(hologram);
    }
    device->SetTexture(1, nullptr);
    engine.SetNormalBlending();
}

// Stretches a quad between projector and decoy, centred halfway: from (0, 0) to (30, 40) it is 50
// long around (15, 20), times the zoom on screen. Without a projector on a ship both ends are the
// decoy's position and the length is 0. If the beam is off screen the scan strips are skipped as
// well.
bool GUI_DecoyShip::DrawProjection()
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice& device = *engine.Device();
    const GUI_Map& map = GetBattleMap();
    float px = decoy_.x;
    float py = decoy_.y;
    if (decoy_.projector != nullptr && decoy_.projector->ship != nullptr)
    {
        decoy_.projector->GetWorldPosition(px, py);
    }
    const float qx = decoy_.x;
    const float qy = decoy_.y;
    const float d = std::sqrt(DistanceSquared(px, py, qx, qy));
    beam_.width = body_.width;
    beam_.height = d * map.zoom;
    beam_.angle = GetAngleBetween(px, py, qx, qy);
    beam_.SetPosition(map.ToScreenX((px + qx) / 2.0f), map.ToScreenY((py + qy) / 2.0f));
    if (!beam_.IsOnScreen())
    {
        return false;
    }
    const std::uint32_t colour = WhiteWithAlpha(static_cast<int>(intensity_ * 255.0f));
    for (std::size_t i = 0; i < projection_.size(); ++i)
    {
        projection_[i].x = beam_.vertices[i].x;
        projection_[i].y = beam_.vertices[i].y;
        projection_[i].z = 0.0f;
        projection_[i].rhw = 1.0f;
        projection_[i].color = colour;
    }
    CLoadedTexture::Bind(projectionAlpha_);
    device.SetTexture(1, projectionTexture_ != nullptr ? projectionTexture_->texture : nullptr);
    device.SetSamplerFilter(1, platform::SamplerState::MinFilter, platform::TextureFilter::Linear);
    device.SetSamplerFilter(1, platform::SamplerState::MagFilter, platform::TextureFilter::Linear);
    device.SetSamplerAddress(1, platform::TextureAddress::Clamp, platform::TextureAddress::Mirror);
    // Stage 1 takes its colour from the projection texture alone and its alpha from the vertex
    // alpha times the result of stage 0, so projectionAlpha_ shapes the beam and intensity_ sets
    // its strength.
    device.SetStageOp(1, platform::StageOp::Color, platform::TextureOp::SelectArg1);
    device.SetStageArg(1, platform::StageArg::Color1, platform::TextureArg::Texture);
    device.SetStageOp(1, platform::StageOp::Alpha, platform::TextureOp::Modulate);
    device.SetStageArg(1, platform::StageArg::Alpha1, platform::TextureArg::Diffuse);
    device.SetStageArg(1, platform::StageArg::Alpha2, platform::TextureArg::Current);
    device.SetStageTexCoordIndex(1, 1);
    device.SetVertexFormat(platform::VertexFormat::Textured2);
    device.DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, projection_.data(),
                           sizeof(GVertex2));
    // DrawScanLines and the hull use vertices with one coordinate set, so mirroring, format and
    // stage 1 go back first.
    device.SetSamplerAddress(1, platform::TextureAddress::Clamp, platform::TextureAddress::Clamp);
    device.SetVertexFormat(platform::VertexFormat::Textured);
    device.SetTexture(1, nullptr);
    device.SetStageOp(1, platform::StageOp::Color, platform::TextureOp::Disable);
    device.SetStageOp(1, platform::StageOp::Alpha, platform::TextureOp::Disable);
    CLoadedTexture::Bind(projectionAlpha_);
    DrawScanLines(px, py);
    return true;
}

void GUI_DecoyShip::DrawScanLines(float px, float py)
{
    const GUI_Map& map = GetBattleMap();
    // Comes to 12 to 18 of 255: the strips overlap near the projector, and additive blending sums
    // them.
    const std::uint32_t colour = WhiteWithAlpha(static_cast<int>(intensity_ * 24.0f));
    for (int i = 0; i < kScanLines; ++i)
    {
        const float lx = scanPoints_[static_cast<std::size_t>(i * 2)];
        const float ly = scanPoints_[static_cast<std::size_t>(i * 2 + 1)];
        // Turns the point by the heading: with sine 1 and cosine 0, (10, 0) lands at (0, 10) from
        // the centre.
        const float wx = decoy_.x + lx * decoy_.cosHeading - ly * decoy_.sinHeading;
        const float wy = decoy_.y + lx * decoy_.sinHeading + ly * decoy_.cosHeading;
        BaseSprite line;
        line.angle = GetAngleBetween(px, py, wx, wy);
        line.height = std::sqrt(DistanceSquared(px, py, wx, wy)) * map.zoom;
        line.width = 16.0f * map.zoom;
        line.SetPosition(map.ToScreenX((px + wx) / 2.0f), map.ToScreenY((py + wy) / 2.0f));
        for (GVertex& v : line.vertices)
        {
            v.color = colour;
        }
        line.Draw();
    }
}
