#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GShaderEffect.h"
#include "engine/GTimer.h"
#include "fleet/DesignBlueprintSlots.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonBase;
class GUI_IconButton;
class SIM_ShipDesign;

// What the blueprint shows: the schematic with its slots, the real ship with its turrets, or
// a fade between the two.
enum class BlueprintView : std::int32_t
{
    Blueprint = 0,
    FadingToShip = 1,
    Ship = 2,
    FadingToBlueprint = 3,
};

// The picture of the design's hull with one 44-pixel slot per hull slot. Modules dropped on
// it follow the fit rule of DesignBlueprintSlots; a press on a filled slot picks its module
// up, a right click removes it. The mode button fades to the real ship, turrets and all.
class GUI_ShipBlueprint : public GUI_WindowBase, public GUI_OneOpen<GUI_ShipBlueprint>
{
public:
    static constexpr float kFadeMilliseconds = 250.0f;
    // Frame sides: a hexagon for a turret slot, a square for a standard one.
    static constexpr float kTurretFrameSide = 74.8f;
    static constexpr float kStandardFrameSide = 52.8f;
    static constexpr float kIconSide = 42.0f;
    static constexpr uint32_t kFitColour = 0xFFFFFFFFu;
    static constexpr uint32_t kNoFitColour = 0x80FFFFFFu;

    // Place it (SetRect) before the first ShowDesign.
    GUI_ShipBlueprint();

    void Draw() override;
    bool OnClick(float x, float y) override;
    bool OnRightClick(float x, float y) override;

    // Slots and hull picture for the design (after a new design or hull).
    void ShowDesign(SIM_ShipDesign& design);
    // The mode button (top right), and left of it the statistics button, which exists only
    // when the statistics are not docked.
    void PlaceButtons(bool withStatsButton);
    // Closes open design statistics, else opens floating ones.
    static void OnStatsButton(intptr_t unused);
    GUI_ButtonBase* StatsButton() const;
    GUI_ButtonBase* ModeButton() const;

    // Towards the other view; a press during a fade turns it round. The fade restarts.
    void OnModeButton();
    static void OnModeButtonPressed(intptr_t unused);
    // Advances the fade to the given milliseconds since the last press.
    void UpdateView(double fadeMilliseconds);
    BlueprintView View() const { return view_; }
    // 0 in the blueprint view, 1 in the ship view.
    float ViewAlpha() const { return viewAlpha_; }
    // Slots are drawn and answer the mouse while the schematic still shows.
    bool SlotsActive() const { return viewAlpha_ < 1.0f; }
    // The colour of a slot's frame and icon while a module from the picker is dragged.
    uint32_t SlotColour(const DesignBlueprintSlots::Slot& slot) const;

    // Around a device reset: the blueprint's effect is released, then loaded again.
    static void ReleaseEffect();
    static void ReloadEffect();
    // Drops the slots and the design pointer before the design object goes away.
    void ForgetDesign();
    const SIM_ShipDesign* Design() const { return design_; }
    DesignBlueprintSlots& Slots() { return slots_; }
    const DesignBlueprintSlots& Slots() const { return slots_; }

private:
    void DrawBlueprintView();
    void DrawShipView();
    void DrawSlot(const DesignBlueprintSlots::Slot& slot);
    void DrawHardpointLines(const DesignBlueprintSlots::Slot& slot);
    void DrawTurrets();
    void DrawHoveredModuleName();

    SIM_ShipDesign* design_ = nullptr;
    GUI_IconButton* modeButton_ = nullptr;
    GUI_IconButton* statsButton_ = nullptr;
    DesignBlueprintSlots slots_;
    CTexturedSprite hullSprite_;
    CTexturedSprite iconSprite_;
    CTexturedSprite squareFrame_;
    CTexturedSprite hexFrame_;
    CTexturedSprite lineSprite_;
    CTexturedSprite spotSprite_;
    CTexturedSprite turretSprite_;
    GShaderEffect effect_;
    GTimer fadeTimer_;
    BlueprintView view_ = BlueprintView::Blueprint;
    float viewAlpha_ = 0.0f;
    GUI_Interlace interlace_;
    std::vector<std::string> bonusLines_;
};
