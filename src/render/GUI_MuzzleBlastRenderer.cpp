/*
 * Draws the fading flashes and streaks at the muzzles of kinetic and bullet weapons. Each layer
 * call walks the ships' modules of one kind, and DrawBlast turns every turret that fired recently
 * enough into sprites in gathered_. Submit then sorts these by texture and sends them out with
 * additive blending. No timers are kept here: a blast's age is read from the weapon's sinceFired,
 * so drawing does not alter the weapons.
 */
#include "render/GUI_MuzzleBlastRenderer.h"

#include <algorithm>
#include <cstddef>

#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_KineticWeapon.h"
#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"
#include "render/GUI_Map.h"
#include "render/GUI_Ship.h"
#include "render/GUI_ShipModuleKinds.h"

namespace
{
// The turret's slot in the per-turret arrays: hardpoints past the last slot share it.
std::size_t Slot(int turret)
{
    return static_cast<std::size_t>(std::clamp(turret, 0, SIM_TargetedModule::kTurretSlots - 1));
}

// Whole degrees into the tables, whatever the angle's turn.
std::size_t TableIndex(float angle)
{
    // The remainder keeps the sign in C++, so a negative angle needs a full turn added: -450.7 is
    // cut to -450, leaves -90 and ends as 270.
    int degrees = static_cast<int>(angle) % 360;
    if (degrees < 0)
    {
        degrees += 360;
    }
    return static_cast<std::size_t>(degrees);
}

// A mass driver always names its sheet; a bullet gun may have no blast at all.
bool HasBlastTexture(const SIM_KineticWeapon& weapon)
{
    return true;
}
bool HasBlastTexture(const SIM_BulletWeaponModule& weapon)
{
    return weapon.hasBlastTexture;
}

int AlphaByte(float fraction)
{
    // Clamped before the cast, so the result stays within 0 to 255; 0.5 gives 127.
    return static_cast<int>(std::clamp(fraction, 0.0f, 1.0f) * 255.0f);
}

// Each turret hardpoint's world position, or the module's own without hardpoints.
template <class Draw> void ForEachMuzzle(const SIM_TargetedModule& module, Draw draw)
{
    const int count = module.GetTurretCount();
    float x = 0.0f;
    float y = 0.0f;
    // Without hardpoints the callback gets turret 0, so the module uses the first slot of the
    // per-turret arrays.
    if (count < 1)
    {
        module.GetWorldPosition(x, y);
        draw(0, x, y);
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        module.GetTurretWorldPosition(i, x, y);
        draw(i, x, y);
    }
}
} // namespace

GUI_MuzzleBlastRenderer& GetMuzzleBlastRenderer()
{
    static GUI_MuzzleBlastRenderer renderer;
    return renderer;
}

// The module needs a turret size above 0 (the negated test also turns away NaN) and a ship, which
// is checked before it is dereferenced. Dying ships still show their blasts; docked ones and those
// out of play do not.
bool GUI_MuzzleBlastRenderer::ShowsBlasts(const SIM_TargetedModule& module)
{
    if (!(module.turretSize > 0.0f) || module.ship == nullptr)
    {
        return false;
    }
    const SIM_Ship& ship = *module.ship;
    if (ship.docked || ship.IsOutOfPlay())
    {
        return false;
    }
    if (ship.state != SIM_ShipState::ACTIVE && ship.state != SIM_ShipState::DYING)
    {
        return false;
    }
    return module.ShipIsFullyVisible();
}

// Flash frames are full-height quarters of the sheet. The caller passes only 0 or 1, which keeps
// them in the left half, beside the streak cells. The frame is not clamped here.
void GUI_MuzzleBlastRenderer::FlashCell(int frame, float& u0, float& v0, float& u1, float& v1)
{
    u0 = 0.25f * static_cast<float>(frame);
    u1 = u0 + 0.25f;
    v0 = 0.0f;
    v1 = 1.0f;
}

// Streaks fill the right half of the sheet, four to a row in two rows. Cell 5 is the second of the
// lower row: u 0.625 to 0.75, v 0.5 to 1.
void GUI_MuzzleBlastRenderer::StreakCell(int variant, float& u0, float& v0, float& u1, float& v1)
{
    const int v = std::clamp(variant, 0, SIM_KineticWeapon::kStreakVariants - 1);
    u0 = 0.5f + 0.125f * static_cast<float>(v % 4);
    u1 = u0 + 0.125f;
    v0 = v < 4 ? 0.0f : 0.5f;
    v1 = v0 + 0.5f;
}

// The name is entered with a null handle before loading, so each name is tried once. A load that
// leaves the handle null is not repeated until Release empties the table.
CLoadedTexture* GUI_MuzzleBlastRenderer::TextureFor(const std::string& name)
{
    auto [it, isNew] = textures_.try_emplace(name, nullptr);
    if (isNew)
    {
        LoadTexture(name, it->second);
    }
    return it->second;
}

void GUI_MuzzleBlastRenderer::DrawBlasts(const SIM_KineticWeapon& weapon)
{
    ForEachMuzzle(weapon, [&](int turret, float x, float y) { DrawBlast(weapon, turret, x, y); });
}

void GUI_MuzzleBlastRenderer::DrawBlasts(const SIM_BulletWeaponModule& weapon)
{
    ForEachMuzzle(weapon, [&](int turret, float x, float y) { DrawBlast(weapon, turret, x, y); });
}

// Adds a flash and a streak for one turret. Both last the weapon's whole fire interval, so a slow
// gun's blast lingers longer than a fast one's.
void GUI_MuzzleBlastRenderer::DrawBlast(const SIM_KineticWeapon& weapon, int turret, float x,
                                        float y)
{
    const std::size_t slot = Slot(turret);
    const float since = weapon.sinceFired[slot];
    // An interval that is not above 0 is turned away first, as since is divided by it below.
    if (!(weapon.fireInterval > 0.0f) || since > weapon.fireInterval)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    // The streak travels up to 4 turret sizes from the muzzle, so the margin grows by as much; a
    // gun outside the view can still have its streak inside it.
    if (map.IsOffScreen(x, y, kOffScreenMargin + 4.0f * weapon.turretSize))
    {
        return;
    }
    // t runs from 0 at the shot to 1 at the end of the interval. With an interval of 2000 and 500
    // elapsed it is 0.25, which gives alpha 191 and a streak length of one turret size.
    const float t = std::clamp(since / weapon.fireInterval, 0.0f, 1.0f);
    const float angle = weapon.turretAngle[slot];
    // The tables hold whole degrees, so the offsets use the cut angle, while sprite.angle keeps
    // the fraction.
    const float s = SinTable()[TableIndex(angle)];
    const float c = CosTable()[TableIndex(angle)];
    const float size = weapon.turretSize;
    const int alpha = AlphaByte(1.0f - t);
    CLoadedTexture* texture = TextureFor(weapon.blastTexture);
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;

    Blast flash{Blast::Kind::FLASH, &weapon, turret, {}, texture};
    flash.sprite.width = size * 0.5f * map.zoom;
    flash.sprite.height = 2.0f * flash.sprite.width;
    flash.sprite.angle = angle;
    FlashCell(weapon.flashFrame[slot] != 0 ? 1 : 0, u0, v0, u1, v1);
    flash.sprite.SetTextureCoords(u0, v0, u1, v1);
    flash.sprite.SetColor(alpha, 255, 255, 255);
    // Set 0.75 turret sizes ahead of the muzzle. Angle 0 points up the screen, hence plus sine in
    // x and minus cosine in y.
    flash.sprite.SetPositionSinCos(map.ToScreenX(x + s * 0.75f * size),
                                   map.ToScreenY(y - c * 0.75f * size), s, c);
    if (flash.sprite.IsOnScreen())
    {
        gathered_.push_back(flash);
    }

    // The streak runs out from the gun, longer as it fades.
    const float length = 4.0f * size * t;
    Blast streak{Blast::Kind::STREAK, &weapon, turret, {}, texture};
    streak.sprite.width = size * 0.25f * map.zoom;
    // The streak is never shorter than the turret size. For size 10, t = 0.1 gives length 4, drawn
    // 10 long and placed 4 ahead; t = 0.5 gives 20 for both.
    streak.sprite.height = (length > size ? length : size) * map.zoom;
    streak.sprite.angle = angle;
    StreakCell(weapon.streakVariant[slot], u0, v0, u1, v1);
    streak.sprite.SetTextureCoords(u0, v0, u1, v1);
    streak.sprite.SetColor(alpha, 255, 255, 255);
    streak.sprite.SetPositionSinCos(map.ToScreenX(x + s * length), map.ToScreenY(y - c * length), s,
                                    c);
    if (streak.sprite.IsOnScreen())
    {
        gathered_.push_back(streak);
    }
}

// One square sprite, two turret sizes wide, placed on the muzzle itself with no forward offset. It
// fades over the fixed kBlastMs, not over a fire interval.
void GUI_MuzzleBlastRenderer::DrawBlast(const SIM_BulletWeaponModule& weapon, int turret, float x,
                                        float y)
{
    const std::size_t slot = Slot(turret);
    const float since = weapon.sinceFired[slot];
    if (since > SIM_BulletWeaponModule::kBlastMs)
    {
        return;
    }
    const GUI_Map& map = GetBattleMap();
    if (map.IsOffScreen(x, y, kOffScreenMargin + 2.0f * weapon.turretSize))
    {
        return;
    }
    Blast blast{Blast::Kind::BULLET_BLAST, &weapon, turret, {}, TextureFor(weapon.blastTexture)};
    blast.sprite.width = blast.sprite.height = 2.0f * weapon.turretSize * map.zoom;
    blast.sprite.angle = weapon.turretAngle[slot];
    blast.sprite.SetColor(AlphaByte(1.0f - since / SIM_BulletWeaponModule::kBlastMs), 255, 255,
                          255);
    blast.sprite.SetPosition(map.ToScreenX(x), map.ToScreenY(y));
    if (blast.sprite.IsOnScreen())
    {
        gathered_.push_back(blast);
    }
}

// Weapon and kind must belong together, since As<Weapon> follows only the test on kind; the two
// callers below pair them. With the layer disabled gathered_ stays empty and Submit returns
// without touching the batch.
template <class Weapon>
void GUI_MuzzleBlastRenderer::RenderLayerOf(const std::vector<GUI_Ship*>& ships, bool enabled,
                                            GUI_ShipModuleKinds::Kind kind)
{
    gathered_.clear();
    if (enabled)
    {
        for (GUI_Ship* drawn : ships)
        {
            GUI_ShipModuleKinds& kinds = drawn->ModuleKinds();
            for (const GUI_ShipModuleKinds::Entry& module : kinds.Of(drawn->GetShip()))
            {
                if (!module.Is(kind))
                {
                    continue;
                }
                const Weapon& weapon = module.As<Weapon>();
                // The overload for Weapon is picked at compile time, so a bullet weapon without a
                // blast texture is skipped before any lookup by name.
                if (HasBlastTexture(weapon) && ShowsBlasts(weapon))
                {
                    DrawBlasts(weapon);
                }
            }
        }
    }
    Submit();
}

void GUI_MuzzleBlastRenderer::RenderKineticLayer(const std::vector<GUI_Ship*>& ships, bool enabled)
{
    RenderLayerOf<SIM_KineticWeapon>(ships, enabled, GUI_ShipModuleKinds::KINETIC);
}

void GUI_MuzzleBlastRenderer::RenderBulletLayer(const std::vector<GUI_Ship*>& ships, bool enabled)
{
    RenderLayerOf<SIM_BulletWeaponModule>(ships, enabled, GUI_ShipModuleKinds::BULLET);
}

void GUI_MuzzleBlastRenderer::Submit()
{
    // A texture file that is missing draws nothing rather than white squares.
    std::erase_if(gathered_, [](const Blast& blast)
                  { return blast.texture == nullptr || blast.texture->texture == nullptr; });
    if (gathered_.empty())
    {
        return;
    }
    // Blasts glow: one additive batch per texture, otherwise in the order they were made.
    std::stable_sort(gathered_.begin(), gathered_.end(),
                     [](const Blast& a, const Blast& b) { return a.texture < b.texture; });
    GVertexBuffer& batch = GlobalVertexBuffer();
    // Vertices already waiting must go out under the old blend mode before it is changed.
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 1;
    for (const Blast& blast : gathered_)
    {
        // This address points into gathered_, which stays unchanged until the last Flush below.
        // Sorting has put blasts of the same texture next to each other.
        SetBatchTexture(&blast.texture);
        batch.AddVertices(blast.sprite.vertices.data(), 4);
    }
    batch.Flush();
    // Put back only after the flush, so the blasts keep their own mode and later drawing gets the
    // previous one.
    batch.blendMode = oldBlend;
    drawn_.insert(drawn_.end(), gathered_.begin(), gathered_.end());
    gathered_.clear();
}

// gathered_ and drawn_ hold the same texture handles as the table, so all three are emptied
// together. The renderer stays usable: the next blast loads its texture again.
void GUI_MuzzleBlastRenderer::Release()
{
    textures_.clear();
    gathered_.clear();
    drawn_.clear();
}
