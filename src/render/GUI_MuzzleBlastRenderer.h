#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/BaseSprite.h"
#include "render/GUI_ShipModuleKinds.h"

class CLoadedTexture;
class GUI_Ship;
class SIM_BulletWeaponModule;
class SIM_KineticWeapon;
class SIM_TargetedModule;

// Draws what guns show at their turrets when they fire: the mass drivers' flash and streak
// (under their turrets) and the bullet guns' muzzle blasts (over them), for the ships of one
// draw layer, right after that layer's hulls. It reads the timers the weapons keep (time
// since each turret fired, flash frames, streak variants) and changes nothing, so a drawn
// battle plays as an undrawn one. Quads are gathered for the layer and sent additively to
// the global batch, grouped by texture.
class GUI_MuzzleBlastRenderer
{
public:
    static constexpr float kOffScreenMargin = 64.0f;

    // One quad drawn: what it is, whose turret, and the quad itself (tests read them).
    struct Blast
    {
        enum class Kind
        {
            FLASH,
            STREAK,
            BULLET_BLAST,
        };
        Kind kind = Kind::FLASH;
        const SIM_TargetedModule* module = nullptr;
        int turret = 0;
        BaseSprite sprite;
        CLoadedTexture* texture = nullptr;
    };

    // Whether the module's ship shows blasts this frame: the gun has a turret size, the ship
    // is in the battle (active or dying, not docked) and its cloak is fully down.
    static bool ShowsBlasts(const SIM_TargetedModule& module);
    // The flash's and the streak's texture cells: two flash frames side by side on the left
    // half of the sheet, eight streak variants in four columns and two rows on the right.
    static void FlashCell(int frame, float& u0, float& v0, float& u1, float& v1);
    static void StreakCell(int variant, float& u0, float& v0, float& u1, float& v1);

    // The mass drivers' flashes and streaks of the layer's ships; nothing with the option off.
    void RenderKineticLayer(const std::vector<GUI_Ship*>& ships, bool enabled);
    // The bullet guns' muzzle blasts of the layer's ships; nothing with the option off.
    void RenderBulletLayer(const std::vector<GUI_Ship*>& ships, bool enabled);
    // One gun's blasts at each turret hardpoint, or at the module without hardpoints.
    void DrawBlasts(const SIM_KineticWeapon& weapon);
    void DrawBlasts(const SIM_BulletWeaponModule& weapon);
    // One turret's flash and streak, fading over one fire interval after its shot.
    void DrawBlast(const SIM_KineticWeapon& weapon, int turret, float x, float y);
    // One turret's blast, fading over 200 ms after its shot.
    void DrawBlast(const SIM_BulletWeaponModule& weapon, int turret, float x, float y);

    // A battle frame begins: the quads drawn so far are forgotten.
    void BeginFrame() { drawn_.clear(); }
    // The quads drawn since the frame began, pass by pass (tests and the frame statistics).
    const std::vector<Blast>& DrawnBlasts() const { return drawn_; }
    // The battle screen is left: the texture handles are looked up again next time.
    void Release();

private:
    CLoadedTexture* TextureFor(const std::string& name);
    // One layer's pass over the guns of that class.
    template <class Weapon>
    void RenderLayerOf(const std::vector<GUI_Ship*>& ships, bool enabled,
                       GUI_ShipModuleKinds::Kind kind);
    // Sends the gathered quads and adds them to the frame's.
    void Submit();

    std::map<std::string, CLoadedTexture*> textures_;
    std::vector<Blast> gathered_;
    std::vector<Blast> drawn_;
};

GUI_MuzzleBlastRenderer& GetMuzzleBlastRenderer();
