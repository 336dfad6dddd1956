/*
 * Turns simulated bullets into textured quads in the global vertex buffer. RenderBullets and
 * RenderNearGunLayer pick the texture and switch the buffer to blend mode 1; AppendBullets filters
 * one module's pool and BulletQuad builds the corners of each bullet that passes. The two passes
 * share the lazily loaded textures and split the bullets by their nearGun flag. Both must flush
 * before Finish puts the old blend mode back, or quads still queued would go out with the wrong
 * blending.
 */
#include "render/GUI_ProjectileRenderer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertex.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_Map.h"
#include "render/GUI_Ship.h"
#include "render/GUI_ShipModuleKinds.h"

namespace
{
// The bullet sheet's cells by colour: left and right u, and the half of the sheet (0 top).
struct SheetCellRow
{
    float u0;
    float u1;
    int half;
};
// Indexed by colour, with u as a fraction of the sheet's width: colour 4 spans 0.5 to 0.75 of the
// top half, colour 7 spans 0.125 to 0.25 of the bottom half.
constexpr SheetCellRow kSheetCells[] = {
    {0.0f, 0.125f, 0}, {0.125f, 0.25f, 0}, {0.25f, 0.375f, 0}, {0.375f, 0.5f, 0},  {0.5f, 0.75f, 0},
    {0.75f, 1.0f, 0},  {0.0f, 0.125f, 1},  {0.125f, 0.25f, 1}, {0.25f, 0.375f, 1},
};
} // namespace

GUI_ProjectileRenderer& GetProjectileRenderer()
{
    static GUI_ProjectileRenderer renderer;
    return renderer;
}

void GUI_ProjectileRenderer::BulletQuad(const SIM_Bullet& bullet, int cell, bool wholeTexture,
                                        void* out)
{
    // The caller must pass room for four GVertex; the void pointer lets the header do without that
    // type.
    auto* v = static_cast<GVertex*>(out);
    const GUI_Map& map = GetBattleMap();
    const float sx = map.ToScreenX(bullet.x);
    const float sy = map.ToScreenY(bullet.y);
    // Half extents along the bullet's heading (length) and across it (width).
    const float halfW = 0.5f * bullet.width * map.zoom;
    const float halfH = 0.5f * bullet.height * map.zoom;
    // (fx, fy) points forward and (rx, ry) to the right, with screen y growing downwards. For sine
    // 0 and cosine 1, forward is (0, -1), up the screen, and right is (1, 0).
    const float fx = bullet.sine;
    const float fy = -bullet.cosine;
    const float rx = bullet.cosine;
    const float ry = bullet.sine;
    // Corner order is front left, front right, back left, back right. The us and vs arrays follow
    // the same order, which puts the top edge of the texture cell at the bullet's nose.
    const float cornerW[4] = {-halfW, halfW, -halfW, halfW};
    const float cornerH[4] = {halfH, halfH, -halfH, -halfH};
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    if (!wholeTexture)
    {
        SheetCell(cell, u0, v0, u1, v1);
    }
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    // Clamped so that the shifted value fits the top byte of the colour: an alpha of 0.5 gives
    // 127, and the vertex colour 0x7FFFFFFF.
    const auto alpha = static_cast<std::uint32_t>(std::clamp(bullet.alpha, 0.0f, 1.0f) * 255.0f);
    for (int k = 0; k < 4; ++k)
    {
        v[k].x = sx + cornerW[k] * rx + cornerH[k] * fx;
        v[k].y = sy + cornerW[k] * ry + cornerH[k] * fy;
        // x and y are already screen pixels, so depth is flat and rhw = 1 leaves them without
        // perspective.
        v[k].z = 0.0f;
        v[k].rhw = 1.0f;
        v[k].color = (alpha << 24) | 0xFFFFFFu;
        v[k].u = us[k];
        v[k].v = vs[k];
    }
}

bool GUI_ProjectileRenderer::SheetCell(int color, float& u0, float& v0, float& u1, float& v1)
{
    // BulletQuad ignores the result, so the outputs must be set here too; a gun with an unknown
    // colour then shows the whole sheet on each bullet.
    if (color < 0 || color >= static_cast<int>(std::size(kSheetCells)))
    {
        u0 = v0 = 0.0f;
        u1 = v1 = 1.0f;
        return false;
    }
    const SheetCellRow& cell = kSheetCells[color];
    u0 = cell.u0;
    u1 = cell.u1;
    v0 = 0.5f * static_cast<float>(cell.half);
    v1 = v0 + 0.5f;
    return true;
}

int GUI_ProjectileRenderer::AppendBullets(const SIM_BulletWeaponModule& module, bool wholeTexture,
                                          bool nearGun)
{
    const GUI_Map& map = GetBattleMap();
    GVertexBuffer& batch = GlobalVertexBuffer();
    int count = 0;
    // The high-water mark shortens the scan and the pool size caps it, so the index stays inside
    // the array. Slots below the mark may be free, hence the active test in the loop.
    const int limit = std::min<int>(module.bulletHighWater, SIM_BulletWeaponModule::kPoolSize);
    for (int i = 0; i < limit; ++i)
    {
        const SIM_Bullet& bullet = module.bullets[static_cast<std::size_t>(i)];
        if (!bullet.active || bullet.nearGun != nearGun ||
            map.IsOffScreen(bullet.x, bullet.y, bullet.height))
        {
            continue;
        }
        GVertex quad[4];
        BulletQuad(bullet, module.textureCell, wholeTexture, quad);
        batch.AddVertices(quad, 4);
        ++count;
    }
    return count;
}

void GUI_ProjectileRenderer::RenderBullets(SIM_Battle& battle)
{
    const auto& modules = battle.BulletWeapons();
    // Cleared before the early return, so a battle without guns doesn't report the count of an
    // earlier frame.
    lastBulletCount_ = 0;
    if (modules.empty())
    {
        return;
    }
    if (bulletTexture_ == nullptr)
    {
        LoadTexture("bullets.dds", bulletTexture_);
    }
    GVertexBuffer& batch = GlobalVertexBuffer();
    SetBatchTexture(&bulletTexture_);
    const int oldBlend = batch.blendMode;
    batch.blendMode = 1; // tracers glow
    // Guns set aside here are drawn after the shared sheet, which keeps the texture from switching
    // back and forth between modules.
    std::vector<const SIM_BulletWeaponModule*> own;
    for (const SIM_BulletWeaponModule* module : modules)
    {
        if (module->hasOwnBulletTexture)
        {
            own.push_back(module);
            continue;
        }
        lastBulletCount_ += AppendBullets(*module, false, false);
    }
    batch.Flush();
    if (own.empty())
    {
        Finish(oldBlend);
        return;
    }
    for (const SIM_BulletWeaponModule* module : own)
    {
        // SetBatchTexture flushes only when the underlying texture changes.
        SetBatchTexture(&TextureOf(*module));
        lastBulletCount_ += AppendBullets(*module, true, false);
    }
    batch.Flush();
    Finish(oldBlend);
}

CLoadedTexture*& GUI_ProjectileRenderer::TextureOf(const SIM_BulletWeaponModule& module)
{
    if (!module.hasOwnBulletTexture)
    {
        if (bulletTexture_ == nullptr)
        {
            LoadTexture("bullets.dds", bulletTexture_);
        }
        return bulletTexture_;
    }
    // try_emplace adds a null entry only for a new name, so LoadTexture is called here once per
    // name. Callers pass the address of the returned pointer to SetBatchTexture; it stays valid as
    // the map grows, because std::map doesn't move its elements.
    auto [it, isNew] = ownTextures_.try_emplace(module.bulletTexture, nullptr);
    if (isNew)
    {
        LoadTexture(module.bulletTexture, it->second);
    }
    return it->second;
}

void GUI_ProjectileRenderer::RenderNearGunLayer(const std::vector<GUI_Ship*>& ships)
{
    lastNearGunCount_ = 0;
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Glowing, like every bullet: the layer's hulls go out first with their own blending.
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 1;
    for (GUI_Ship* drawn : ships)
    {
        const SIM_Ship& ship = drawn->GetShip();
        if (!drawn->RunsModulePass())
        {
            continue;
        }
        for (const GUI_ShipModuleKinds::Entry& entry : drawn->ModuleKinds().Of(ship))
        {
            if (!entry.Is(GUI_ShipModuleKinds::BULLET))
            {
                continue;
            }
            const auto& module = entry.As<SIM_BulletWeaponModule>();
            // SetBatchTexture flushes only when the underlying texture changes.
            SetBatchTexture(&TextureOf(module));
            // The flag must match the choice made in TextureOf: a gun's own texture is used whole,
            // while the shared sheet needs the cell coordinates.
            lastNearGunCount_ += AppendBullets(module, module.hasOwnBulletTexture, true);
        }
    }
    batch.Flush();
    Finish(oldBlend);
}

bool GUI_ProjectileRenderer::CheckObstacleHits(SIM_Battle& battle)
{
    if (!(GetBattleMap().zoom > 1.0f))
    {
        return false;
    }
    for (SIM_BulletWeaponModule* module : battle.BulletWeapons())
    {
        if (module->CheckObstacleHits())
        {
            return true;
        }
    }
    return false;
}

void GUI_ProjectileRenderer::Finish(int oldBlend)
{
    GlobalVertexBuffer().blendMode = oldBlend;
}
