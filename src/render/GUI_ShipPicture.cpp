/*
 * Renders a ship off screen and later pastes the result over a placed sprite. Draw has to succeed
 * first: it fills the target and records in scaleU_ and scaleV_ how much of it the picture covers,
 * which DrawOver then uses as texture coordinates. The target is looked up by name, so a later
 * Draw, even through another instance, replaces the picture.
 */
#include "render/GUI_ShipPicture.h"

#include <algorithm>

#include "battle/SIM_Ship.h"
#include "engine/CTexturedSprite.h"
#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"
#include "gui/GUI_BattleTextures.h"
#include "platform/GfxDevice.h"
#include "render/GUI_ShipDamage.h"
#include "render/GUI_TurretRenderer.h"

namespace
{
}

bool GUI_ShipPicture::Draw(const SIM_Ship& ship, const CTexturedSprite& hull,
                           GUI_ShipDamage* damage, float scale)
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    platform::GfxTexture* target = engine.GetTexture("rt_ship");
    if (device == nullptr || target == nullptr || ship.width <= 0.0f || ship.height <= 0.0f)
    {
        return false;
    }
    // The smallest factor wins, so both sides fit. A ship of 400 by 200 at scale 2 gets min(2,
    // 1.28, 2.56) = 1.28 and becomes 512 by 256, giving shares of 1 and 0.5.
    const float k = std::min({scale, kTargetSide / ship.width, kTargetSide / ship.height});
    const float width = ship.width * k;
    const float height = ship.height * k;
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Quads already queued belong to the current target and must go out before it is switched.
    batch.Flush();
    platform::GfxTexture* saved = device->GetRenderTarget();
    if (const platform::GfxResult result = device->SetRenderTarget(target);
        result != platform::GfxResult::Ok)
    {
        engine.LogError("Failed to set render target", result);
        return false;
    }
    device->Clear(0x00000000);
    const int oldBlend = batch.blendMode;
    batch.blendMode = 0;
    // A copy, so the hull sprite on screen keeps its own angle, size and place.
    BaseSprite flat = hull;
    flat.angle = 0.0f;
    flat.width = width;
    flat.height = height;
    flat.SetPosition(width / 2.0f, height / 2.0f);
    flat.SetColor(255, 255, 255, 255);
    CLoadedTexture* texture = hull.texture;
    SetBatchTexture(&texture);
    batch.AddVertices(flat.vertices.data(), 4);
    GetTurretRenderer().DrawPicture(ship, k, width / 2.0f, height / 2.0f);
    batch.Flush();
    if (damage != nullptr)
    {
        damage->DrawDamageMarks(k, width / 2.0f, height / 2.0f);
    }
    batch.blendMode = oldBlend;
    if (const platform::GfxResult result = device->SetRenderTarget(saved);
        result != platform::GfxResult::Ok)
    {
        engine.LogError("Failed to set render target", result);
    }
    scaleU_ = width / kTargetSide;
    scaleV_ = height / kTargetSide;
    return true;
}

void GUI_ShipPicture::DrawOver(const BaseSprite& placed) const
{
    BaseSprite quad = placed;
    quad.SetTextureCoords(0.0f, 0.0f, scaleU_, scaleV_);
    SetBatchTexture(&GetBattleTextures().slots[GUI_ShipPicture::kTargetSlot]);
    GlobalVertexBuffer().AddVertices(quad.vertices.data(), 4);
}
