/*
 * Draws a cloaking ship as a rippling, partly transparent picture. Render first moves the mesh
 * points, then has DrawShipToTarget paint hull, damage marks and turrets upright into an
 * off-screen texture, and lastly lays that texture over the turned mesh on the screen. Heading and
 * visibility are applied only in this last step, so everything painted on the ship turns and fades
 * as one. Both drawing steps share the global vertex buffer and must flush it around each change
 * of target or blend mode.
 */
#include "render/GUI_CamoflageShield.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "gui/GUI_BattleTextures.h"
#include "platform/GfxDevice.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_ShipDamage.h"
#include "render/GUI_ShipPicture.h"
#include "render/GUI_TurretRenderer.h"

namespace
{
// The texture scale divides by this, so it has to match the side of rt_ship.
constexpr float kTargetSide = 512.0f;

// Maps 0 to -0.5 and 5 to 0.5. The 0.2 is one cell of kCells = 5 and has to change with it.
float RestPosition(int i)
{
    return -0.5f + 0.2f * static_cast<float>(i);
}
} // namespace

GUI_CamoflageShield::GUI_CamoflageShield(SIM_Ship& ship) : ship_(ship)
{
    for (int row = 0; row < kPoints; ++row)
    {
        for (int column = 0; column < kPoints; ++column)
        {
            const std::size_t i = static_cast<std::size_t>(row * kPoints + column);
            pointX_[i] = RestPosition(column);
            pointY_[i] = RestPosition(row);
            // Random starting phases make neighbouring points ripple out of step.
            phase_[i] = GetEffectRandom().Next() * kTwoPi;
        }
    }
}

void GUI_CamoflageShield::AnimateGrid(float dt)
{
    distortion_ = ship_.cloakModule != nullptr ? ship_.cloakModule->shimmer : 0.0f;
    for (int row = 0; row < kPoints; ++row)
    {
        for (int column = 0; column < kPoints; ++column)
        {
            const std::size_t i = static_cast<std::size_t>(row * kPoints + column);
            phase_[i] += dt / 100.0f;
            if (phase_[i] > kTwoPi)
            {
                phase_[i] -= kTwoPi;
            }
            // Border points stay at rest, so the ship's outline keeps its shape while the inside
            // ripples.
            const bool border = row == 0 || column == 0 || row == kCells || column == kCells;
            // The same offset serves both axes, so a point swings along a diagonal, by at most
            // 0.02 of the ship's size at shimmer 1.
            const float offset = border ? 0.0f : std::cos(phase_[i]) * distortion_ * 0.02f;
            pointX_[i] = RestPosition(column) + offset;
            pointY_[i] = RestPosition(row) + offset;
        }
    }
}

bool GUI_CamoflageShield::DrawShipToTarget(const CTexturedSprite& hull, float width, float height,
                                           GUI_ShipDamage* damage)
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    platform::GfxTexture* target = engine.GetTexture("rt_ship");
    VLT_ASSERT(target != nullptr);
    if (device == nullptr || target == nullptr)
    {
        return false;
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Vertices already waiting belong to the old target and would otherwise be drawn into rt_ship.
    batch.Flush();
    platform::GfxTexture* saved = device->GetRenderTarget();
    if (const platform::GfxResult result = device->SetRenderTarget(target);
        result != platform::GfxResult::Ok)
    {
        engine.LogError("Failed to set render target", result);
    }
    // Cleared to zero alpha, so the area around the hull stays transparent in the mesh.
    device->Clear(0x00000000);
    // The hull unturned in the top-left corner, with the sprite's own cell of its texture.
    BaseSprite flat = hull;
    flat.angle = 0.0f;
    flat.width = width;
    flat.height = height;
    flat.SetPosition(width / 2.0f, height / 2.0f);
    for (GVertex& v : flat.vertices)
    {
        // Full white and opaque here, because the mesh applies the visibility later; fading here
        // too would count it twice.
        v.color = 0xFFFFFFFF;
    }
    const int oldBlend = batch.blendMode;
    batch.blendMode = 0;
    CLoadedTexture* texture = hull.texture;
    SetBatchTexture(&texture);
    batch.AddVertices(flat.vertices.data(), 4);
    // Puts the hull down before the marks and turrets that lie on top of it.
    batch.Flush();
    // The scorch marks on the hull, at the hull's scale, so the cloak hides them with it.
    if (damage != nullptr && ship_.width > 0.0f)
    {
        // The scale is target pixels per ship unit: a ship 200 wide drawn 400 wide gives 2.
        damage->DrawDamageMarks(width / ship_.width, width / 2.0f, height / 2.0f);
    }
    // The turrets, unturned on the unturned hull, so they cloak with it: the turret pass
    // leaves a ship alone while its cloak is up or changing.
    if (ship_.width > 0.0f)
    {
        GetTurretRenderer().DrawPicture(ship_, width / ship_.width, width / 2.0f, height / 2.0f);
    }
    // Must come before the old target returns, or what is still queued would land on the screen.
    batch.Flush();
    batch.blendMode = oldBlend;
    if (const platform::GfxResult result = device->SetRenderTarget(saved);
        result != platform::GfxResult::Ok)
    {
        engine.LogError("Failed to set render target", result);
    }
    return true;
}

void GUI_CamoflageShield::Render(const CTexturedSprite& hull, float screenX, float screenY,
                                 float dt, GUI_ShipDamage* damage)
{
    // Comes before the visibility test, so the ripple runs on while the hull is off screen.
    AnimateGrid(dt);
    if (!hull.IsOnScreen() || ship_.cloakModule == nullptr)
    {
        return;
    }
    const float zoom = GetBattleMap().zoom;
    const float w = ship_.width * zoom;
    const float h = ship_.height * zoom;
    // Only the picture is capped, not the mesh: a ship 600 pixels wide is painted at 512 and
    // stretched back to 600.
    const float sw = std::min(w, kTargetSide);
    const float sh = std::min(h, kTargetSide);
    if (!DrawShipToTarget(hull, sw, sh, damage))
    {
        return;
    }
    // A picture 256 wide fills half the target, so the mesh reads u from 0 to 0.5 only.
    scaleU_ = std::clamp(sw / kTargetSide, 0.0f, 1.0f);
    scaleV_ = std::clamp(sh / kTargetSide, 0.0f, 1.0f);
    const int alpha = std::clamp(static_cast<int>(ship_.cloakModule->visibility * 255.0f), 0, 255);
    const std::uint32_t colour = (static_cast<std::uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    const float s = ship_.sinHeading;
    const float c = ship_.cosHeading;
    // Positions follow the rippled points but u and v the regular grid; this mismatch is what
    // bends the picture.
    const auto corner = [&](int column, int row, GVertex& v)
    {
        const std::size_t i = static_cast<std::size_t>(row * kPoints + column);
        const float x = pointX_[i] * w;
        const float y = pointY_[i] * h;
        v.x = screenX + x * c - y * s;
        v.y = screenY + x * s + y * c;
        v.z = 0.0f;
        v.rhw = 1.0f;
        v.color = colour;
        v.u = static_cast<float>(column) * scaleU_ / kCells;
        v.v = static_cast<float>(row) * scaleV_ / kCells;
    };
    for (int row = 0; row < kCells; ++row)
    {
        for (int column = 0; column < kCells; ++column)
        {
            // Neighbouring cells repeat their shared corners, which makes 25 * 4 = 100 vertices.
            GVertex* quad = &cells_[static_cast<std::size_t>((row * kCells + column) * 4)];
            corner(column, row, quad[0]);
            corner(column + 1, row, quad[1]);
            corner(column, row + 1, quad[2]);
            corner(column + 1, row + 1, quad[3]);
        }
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 0;
    SetBatchTexture(&GetBattleTextures().slots[GUI_ShipPicture::kTargetSlot]);
    if (batch.FreeVertices() < static_cast<int>(cells_.size()))
    {
        batch.Flush();
    }
    batch.AddVertices(cells_.data(), static_cast<int>(cells_.size()));
    // Flushed while blend mode 0 is still set; the caller's mode returns afterwards.
    batch.Flush();
    batch.blendMode = oldBlend;
}
