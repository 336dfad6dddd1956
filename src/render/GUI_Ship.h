#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_DrawnShip.h"
#include "engine/CTexturedSprite.h"
#include "render/GUI_RenderObject.h"

class SIM_BattleView;
class SIM_Ship;
class GUI_WarpEffect;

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
    struct DestructionStep
    {
        std::string type; // the EXP_ name
        float x = 0.0f;   // ship-local world units
        float y = 0.0f;
        float time = 0.0f; // ms after the ship started dying
        bool fired = false;
    };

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
    int GetDrawLayer() const override { return fighter_ ? 0 : 1; }
    float GetShieldRadius() const override { return shieldRadius_; }
    bool IsShieldRaised() const override;
    void SetShieldRaised(bool raised) override { shieldRaised_ = raised; }
    void StartShieldCollapse() override { shieldRaised_ = false; }

    // Drawing, after the frame's simulation step: appends the hull to the global batch (the
    // draw lists group ships by texture) and draws the children of child layer 2.
    void Draw();
    // The tinted silhouette of the overlay view (red enemy, green own), active ships only.
    void DrawOverlay();
    // A gold silhouette a little larger than the hull, under it, while the ship is selected.
    void DrawSelectionGlow();
    void SetDrawLayer(int layer);
    int GetShownLayer() const { return drawLayer_; }
    int wantedDrawLayer = 1;
    int homeDrawLayer = 1;

    // Picking: within hull width x zoom x sqrt 2 of the screen point on both axes.
    bool IsUnderMouse(float mouseX, float mouseY);
    float GetScreenRadius() const;
    float GetPickRadius() const { return pickRadius_; }
    float ScreenX() const { return screenX_; }
    float ScreenY() const { return screenY_; }

    SIM_Ship& GetShip() const { return ship_; }
    const CTexturedSprite& HullSprite() const { return hull_; }
    const std::vector<DestructionStep>& DestructionSteps() const { return steps_; }
    float DestructionClock() const { return destructionClock_; }
    const GUI_WarpEffect* Warp() const { return warp_.get(); }

    // Every live drawn ship, in creation order.
    static std::vector<GUI_Ship*>& AllShips();

private:
    void PlaceHull();
    void RunDestructionStep(const DestructionStep& step);
    void FinishDestruction();

    SIM_Ship& ship_;
    SIM_BattleView& view_;
    CTexturedSprite hull_;
    std::unique_ptr<GUI_WarpEffect> warp_;
    std::vector<DestructionStep> steps_;
    float screenX_ = 0.0f;
    float screenY_ = 0.0f;
    float pickRadius_ = 0.0f;
    float shieldRadius_ = 0.0f;
    float destructionClock_ = 0.0f;
    float breakupClock_ = -1.0f; // ms since the break-up began; below 0 before
    float glareTimer_ = 0.0f;
    float damageTimer_ = 0.0f;
    int drawLayer_ = 1;
    bool fighter_ = false;
    bool inDrawLists_ = false;
    bool shieldRaised_ = true;
};
