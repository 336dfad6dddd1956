#pragma once
#include <map>
#include <string>
#include <vector>

class CLoadedTexture;
class GUI_Ship;
class SIM_Battle;
class SIM_Bullet;
class SIM_BulletWeaponModule;

// Draws every live bullet of the battle: all guns that use the shared sheet "bullets.dds" (the
// gun's colour picks the cell) in one additive batch, then the guns with a texture of their
// own, flushing only when the texture changes. RenderBullets skips a bullet still at its gun (it
// has not yet flown its own length): the battle frame draws it each frame through
// RenderNearGunLayer in its ship's draw layer under the turrets, so it comes out from under the
// gun. Reads the simulation's bullets and never changes them.
class GUI_ProjectileRenderer
{
public:
    // The cell of the bullet sheet a gun's colour picks, as texture coordinates: nine cells of
    // two widths, colours 0 to 3 an eighth of the sheet wide and 4 and 5 a quarter across the
    // top half, 6 to 8 an eighth wide on the bottom half. False for any other colour, which
    // leaves the whole sheet.
    static bool SheetCell(int color, float& u0, float& v0, float& u1, float& v1);

    // The bullets that have left their guns.
    void RenderBullets(SIM_Battle& battle);
    // The bullets still at the guns of one draw layer's ships (those whose module pass runs:
    // active, dying or destroyed, not docked), after that layer's hulls.
    void RenderNearGunLayer(const std::vector<GUI_Ship*>& ships);
    // Spare-time work of the battle frame, only when zoomed in (zoom above 1): the bullets
    // of each gun in turn are tested against the scenery on the screen
    // (SIM_BulletWeaponModule::CheckObstacleHits) until one meets something; true then, and
    // the other guns wait for the next spare time.
    static bool CheckObstacleHits(SIM_Battle& battle);
    // Quads appended by the last RenderBullets and the last RenderNearGunLayer (tests and the
    // frame statistics).
    int LastBulletCount() const { return lastBulletCount_; }
    int LastNearGunCount() const { return lastNearGunCount_; }
    // The four corners of a bullet's quad on screen, in the batch's corner order.
    static void BulletQuad(const SIM_Bullet& bullet, int cell, bool wholeTexture, void* vertices);

private:
    // The module's active bullets with that near-gun flag.
    int AppendBullets(const SIM_BulletWeaponModule& module, bool wholeTexture, bool nearGun);
    // The texture a gun's bullets are drawn from: its own, or the shared sheet.
    CLoadedTexture*& TextureOf(const SIM_BulletWeaponModule& module);
    static void Finish(int oldBlend);

    CLoadedTexture* bulletTexture_ = nullptr;
    std::map<std::string, CLoadedTexture*> ownTextures_;
    int lastBulletCount_ = 0;
    int lastNearGunCount_ = 0;
};

GUI_ProjectileRenderer& GetProjectileRenderer();
