#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_DestructionStep.h"
#include "battle/SIM_DrawnShip.h"
#include "engine/CTexturedSprite.h"
#include "engine/GOrderedRegistry.h"
#include "render/GUI_RenderObject.h"
#include "render/GUI_ShipModuleKinds.h"
#include "render/GUI_ShipPicture.h"

class SIM_BattleView;
class SIM_Ship;
class SIM_TargetedModule;
class GUI_CamoflageShield;
class GUI_ConTrail;
class GUI_ECMShock;
class GUI_SmartBombEffect;
class GUI_DecoyShip;
class GShaderEffect;
class GUI_EngineGlow;
class GUI_PowerGlow;
class GUI_RunningLight;
class GUI_Shield;
class GUI_ShipNameOverlay;
class GUI_ShipDamage;
class GUI_TractorBeamCollection;
class GUI_ShipEmmiter;
class GUI_SplatManager;
class GUI_WarpEffect;
class GUI_BreakupCollection;

// The drawn side of one ship: its hull sprite in one of three draw layers, the warp in and
// out, the timed destruction with its explosions, sounds and final blast, picking under the
// mouse and the selection glow. What it decides for the simulation (warp timing, when a
// dying ship is destroyed, the shield bubble, the order of the module passes) follows the
// undrawn rules of SIM_HeadlessDrawnShip exactly, and every random draw that is only seen
// or heard comes from the effects' own generator, so drawing never changes a battle.
class GUI_Ship : public GUI_RenderObject, public SIM_DrawnShip
{
public:
    // One row of the hull's explosion list.
    using DestructionStep = SIM_DestructionStep;

    GUI_Ship(SIM_Ship& ship, SIM_BattleView& view);
    ~GUI_Ship() override;

    // SIM_DrawnShip.
    void InitFromDesign() override;
    void StartWarpIn(float clock) override {}
    void StartWarpOut() override;
    void Render(const SIM_BattleFrame& frame) override;
    void UpdateDrawLayer() override;
    void UpdateDestruction(const SIM_BattleFrame& frame) override;
    void BeginDestruction() override;
    // The simulation's pass order: fighters first, then the rest, as undrawn. The picture's
    // own layer (fighters half under and half over the larger ships) is GetShownLayer.
    // The layer the simulation orders its module passes by follows the undrawn ship's rule
    // exactly; the layer the hull is drawn in (GetShownLayer) may lag behind it on screen.
    int GetDrawLayer() const override { return simLayer_; }
    void SetWantedDrawLayer(int layer) override;
    void ResetWantedDrawLayer() override;
    float GetShieldRadius() const override { return shieldRadius_; }
    bool IsShieldRaised() const override { return hasShield_ && shieldRaised_; }
    void SetShieldRaised(bool raised) override;
    void StartShieldCollapse() override;
    void FlashShield() override;
    void AddShieldImpact(float size, float x, float y) override;
    void ShowPenetratingHit(float x, float y) override;
    void AddArmourGlow(const SIM_ShipTargetData* point) override;
    void AddRadiationMark(const SIM_ShipTargetData* point) override;
    // Damage marks, their sparks and the repair bots (GUI_ShipDamage).
    void ShowRepairWork(const SIM_ShipModule& repairModule) override;
    void ClearDamageMarks() override;
    // A ship entering the battle damaged: the marks (and their smoke and flames) of its
    // missing health, whole from the start, also while it warps in.
    void ShowPriorDamage(float healthFraction) override;
    // The ECM shock and smart-bomb blast, made on first use (DrawShockAndBlast).
    void StartECMShock() override;
    void StopECMShock() override;
    void StartSmartBomb(float radius) override;
    // An explosion of the type at the world point, attached to the ship (a plasma bolt's
    // impact), with everything its type adds.
    void CreateAttachedExplosion(int type, float x, float y, float dx, float dy) override;

    // Hull impacts: explosions at the damage point, the impact sound, the point's smoke and
    // flames, at most one blast glare a second, and the damage mark.
    void ShowHullImpact(const SIM_ShipTargetData* point, float damage, float directionX,
                        float directionY) override;
    void ClearDamageEmitters() override;
    // The smoke and flames of the point's emitter kind, unless some already pour from there.
    void AddDamageEmitters(const SIM_ShipTargetData& point, float directionX, float directionY);
    const std::vector<std::unique_ptr<GUI_ShipEmmiter>>& DamageEmitters() const
    {
        return damageEmitters_;
    }

    // Drawing, after the frame's simulation step, in two passes over a draw layer's ships:
    // first what lies under the hull (the children of child layer 0), then the hull, appended
    // to the global batch (the draw lists group ships by texture), what lies on it and the
    // children of child layer 2.
    void DrawUnderHull();
    void Draw();
    // The engines' hum of a ship within 300 of the screen: fighters feed the fighter drone by
    // hull width / 32, other hulls the cruiser drone by hull width / 256.
    void FeedEngineDrone();
    // The tinted silhouette of the overlay view (red enemy, green own), active ships only.
    void DrawOverlay();
    // A decoy's hologram (nothing for a real ship), drawn after the capital ships.
    void DrawHologram(GShaderEffect& effect);
    // The cloak is not fully down: its rippling picture stands in for the hull.
    bool IsCloaked() const;
    void DrawCloakedHull();
    // The hull where the warp places it, with the damage the ship carries in (and then the
    // turrets too, in the one picture).
    void DrawWarpingHull();
    // How the turrets show on the hull drawn this frame: at what alpha (the hull's), and
    // shifted by how much from the ship's place (while a warp slides the bare hull in or
    // out). False when the hull shows no separate turrets: gone, waiting to warp, or
    // warping as one picture with its damage and turrets.
    bool TurretView(float& alpha, float& offsetX, float& offsetY) const;
    const GUI_ShipPicture& Picture() const { return picture_; }
    const GUI_CamoflageShield* Cloak() const { return cloak_.get(); }
    const GUI_BreakupCollection* Breakup() const { return breakup_.get(); }
    // Queues the hull just drawn for the selection outline: highlighted while the ship is
    // selected, else as a silhouette that hides the outline of ships drawn before it.
    void QueueSelectionSilhouette();
    void SetDrawLayer(int layer);
    int GetShownLayer() const { return drawLayer_; }
    int wantedDrawLayer = 1;
    int homeDrawLayer = 1;

    // Picking: within hull width x zoom x sqrt 2 of the screen point on both axes.
    bool IsUnderMouse(float mouseX, float mouseY);
    float GetScreenRadius() const;
    float GetPickRadius() const { return pickRadius_; }
    // The ship was clicked on the map: the inspector for the player's own ship, the camera
    // that follows ships, and with direct control the selection (a double click: every
    // ship of its design on screen; Ctrl adds the ship to the selection).
    void HandleClick();
    // A click on a weapon of the player's ship: its range rings and live statistics, and
    // with direct control the weapon alone picked for the next attack (a double click:
    // every weapon of its type on the ship).
    void SelectModuleAtMouse();
    // The first of the ship's weapons whose turret (each hardpoint's, or the module's own
    // without hardpoints) lies under the mouse, or null.
    SIM_TargetedModule* WeaponAtMouse(float mouseX, float mouseY) const;
    // The mouse over the weapon's turret of side turret size x zoom around a screen point.
    static bool IsWeaponUnderMouse(const SIM_TargetedModule& weapon, float mouseX, float mouseY);
    // The ship's centre lies within the camera's view.
    bool IsOnScreen() const;
    // Whether the ship's modules run as it is drawn: active, dying or destroyed (its last
    // shots still flying), and not docked in a carrier.
    bool RunsModulePass() const;
    // How much of the hull shows: 1 while active; dying or destroyed, 1 - the share of the
    // hulks' fade-in once the hulks are launched (the hull fades out above them), else 1
    // until the ship is destroyed or its break-up fragments take its place; 0 otherwise.
    float HullAlpha() const;
    float ScreenX() const { return screenX_; }
    float ScreenY() const { return screenY_; }

    SIM_Ship& GetShip() const { return ship_; }
    const CTexturedSprite& HullSprite() const { return hull_; }
    const std::vector<DestructionStep>& DestructionSteps() const { return steps_; }
    float DestructionClock() const { return destructionClock_; }
    const GUI_WarpEffect* Warp() const { return warp_.get(); }
    GUI_ShipNameOverlay* NameLabel() const { return nameLabel_.get(); }
    GUI_Shield* Shield() const { return shield_.get(); }
    GUI_ShipDamage* Damage() const { return damage_.get(); }
    GUI_ECMShock* ECMShock() const { return ecmShock_.get(); }
    GUI_SmartBombEffect* SmartBomb() const { return smartBomb_.get(); }
    const std::vector<std::unique_ptr<GUI_EngineGlow>>& EngineGlows() const { return glows_; }
    const std::vector<std::unique_ptr<GUI_ConTrail>>& ConTrails() const { return contrails_; }
    const std::vector<std::unique_ptr<GUI_PowerGlow>>& PowerGlows() const { return powerGlows_; }
    const std::vector<std::unique_ptr<GUI_RunningLight>>& RunningLights() const
    {
        return runningLights_;
    }

    // What the ship's targeted modules are, for the renderers that draw one kind each.
    GUI_ShipModuleKinds& ModuleKinds() { return moduleKinds_; }

    // Every live drawn ship, in creation order.
    static const GOrderedRegistry<GUI_Ship>& AllShips();

    // A numbered explosion sound: data/sounds/<stem><1..variants>.ogg, one drawn at random.
    struct ExplosionSound
    {
        const char* stem;
        int variants;
    };
    // Heard when the hull of a ship of each class is hit (and at each step of a cruiser's
    // destruction).
    static constexpr ExplosionSound kCruiserImpact{"explosion_impact_cruiser", 4};
    static constexpr ExplosionSound kFrigateImpact{"explosion_impact_frigate", 2};
    static constexpr ExplosionSound kFighterImpact{"explosion_impact_fighter", 1};
    // Heard when a ship of each class is destroyed.
    static constexpr ExplosionSound kCruiserDestroyed{"explosion_destruction_cruiser", 2};
    static constexpr ExplosionSound kFrigateDestroyed{"explosion_destruction_frigate", 2};
    static constexpr ExplosionSound kFighterDestroyed{"explosion_destruction_fighter", 3};
    static constexpr std::array kExplosionSounds{kCruiserImpact,    kFrigateImpact,
                                                 kFighterImpact,    kCruiserDestroyed,
                                                 kFrigateDestroyed, kFighterDestroyed};

private:
    void PlaceHull();

    // Shows the name label this frame when the mouse is near the ship's screen point.
    void PlaceNameLabel();
    // The lights of the hull's rows: engine glows and contrails under the hull, power glows
    // and running lights over it.
    void CreateLights();
    void RunDestructionStep(const DestructionStep& step);
    // The structural tractor beams of the hull's rows, under the hull; they fade in from
    // the ship's first active frame.
    void CreateTractorBeams();
    void FadeInTractorBeams(float clock);
    void DrawShockAndBlast();
    // The damage marks over the hull just appended and their sparks, which stop while the
    // ship is cloaked.
    void DrawDamage(bool hullShown, bool cloaked);
    void FinishDestruction();
    // The fragments of a started break-up, over the fading hull; dropped once all are gone.
    void DrawBreakup();

    SIM_Ship& ship_;
    SIM_BattleView& view_;
    GUI_ShipModuleKinds moduleKinds_;
    CTexturedSprite hull_;
    std::unique_ptr<GUI_WarpEffect> warp_;
    GUI_ShipPicture picture_;
    // The drawn bubble; only shows, the raised flag above is what the simulation reads.
    std::unique_ptr<GUI_Shield> shield_;
    std::unique_ptr<GUI_ShipNameOverlay> nameLabel_;
    std::unique_ptr<GUI_SplatManager> splats_;
    std::unique_ptr<GUI_ShipDamage> damage_;
    std::unique_ptr<GUI_TractorBeamCollection> tractorBeams_;
    std::unique_ptr<GUI_ECMShock> ecmShock_;
    std::unique_ptr<GUI_SmartBombEffect> smartBomb_;
    float lastFrameTime_ = 0.0f;
    std::vector<std::unique_ptr<GUI_EngineGlow>> glows_;
    std::vector<std::unique_ptr<GUI_ConTrail>> contrails_;
    std::vector<std::unique_ptr<GUI_PowerGlow>> powerGlows_;
    std::vector<std::unique_ptr<GUI_RunningLight>> runningLights_;
    std::vector<DestructionStep> steps_;
    std::vector<std::unique_ptr<GUI_ShipEmmiter>> damageEmitters_;
    std::unique_ptr<GUI_CamoflageShield> cloak_;
    std::unique_ptr<GUI_DecoyShip> hologram_;
    // Break-up: the picture torn into fragments at the break-up step (not for fighters).
    std::unique_ptr<GUI_BreakupCollection> breakup_;
    float screenX_ = 0.0f;
    float screenY_ = 0.0f;
    float pickRadius_ = 0.0f;
    float shieldRadius_ = 0.0f;
    // The mouse shows the name label within this many screen pixels (squared), at any zoom.
    float nameRadiusSquared_ = 400.0f;
    // The bubble exists when the ship's shield was up as the ship was built.
    bool hasShield_ = false;
    bool shieldRaised_ = false;
    float destructionClock_ = 0.0f;
    float hulkClock_ = -1.0f; // ms since the ship's hulks were launched; below 0 before
    bool brokenUp_ = false;   // the break-up fragments have taken the hull's place
    // This frame's warp picture of the bare hull: where it is drawn (world units from the
    // ship's place) and its alpha, for the turrets on it.
    bool warpTurrets_ = false;
    float warpOffsetX_ = 0.0f;
    float warpOffsetY_ = 0.0f;
    float warpAlpha_ = 0.0f;
    float glareTimer_ = 0.0f;
    float damageTimer_ = 0.0f;
    int drawLayer_ = 1;
    int simLayer_ = 1;
    int simWantedLayer_ = 1;
    bool fighter_ = false;
    bool inDrawLists_ = false;
    GOrderedRegistry<GUI_Ship>::Link listed_{LiveObjects<GUI_Ship>(), this};
};
