#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editors/GUI_DamageEmmiter.h"
#include "editors/GUI_SectionEditor.h"

class SIM_ShipTargetData;

// Section editor 2 of the hull editor: the hull's damage targets ("targets"). A target is a
// point with an optional rectangle of the damage texture, an optional name and emitter
// points. Four modes: select a target, place emitters, draw new targets on the damage
// texture, and move a target's position. The loaded targets are the hull's own records, so
// moving, naming and emitters reach the running game at once; new and removed targets only
// reach it through the saved file.
class GUI_DamageEditor : public GUI_SectionEditor<GUI_DamageEditor>
{
public:
    enum Mode
    {
        Select = 0,
        Emitters = 1,
        NewDamage = 2,
        MoveOffsets = 3,
    };
    static constexpr std::array<const char*, 4> kNames = {
        "SHIP_EMMITER_LARGE", "SHIP_EMMITER_SMALL", "SHIP_EMMITER_THIN", "NONE"};

    GUI_DamageEditor();

    bool OnClick(float x, float y) override;
    bool OnRightClick(float x, float y) override;
    void OnKey(int keyCode) override;
    void Draw() override;
    void DrawOverlay() override;
    void WriteSection(std::string& out) const override;
    void LoadSection(SIM_ShipHull& hull) override;

    // The first target with a rectangle whose screen rectangle holds the point, or null.
    SIM_ShipTargetData* TargetAt(float x, float y) const;
    GRect ScreenRect(const SIM_ShipTargetData& target) const;
    void NextName();
    void SetMode(Mode newMode);
    // Ends a new-damage drag with the mouse at (x, y).
    void FinishDrag(float x, float y);
    // The emitter config name the editor places; refused (with a message) when no such
    // particle config exists.
    bool SetEmitterConfig(const std::string& name);

    std::vector<SIM_ShipTargetData*> targets;
    SIM_ShipTargetData* selected = nullptr;
    std::vector<std::unique_ptr<GUI_DamageEmmiter>> markers;
    bool show = true;
    Mode mode = Select;
    float dragStartX = 0.0f;
    float dragStartY = 0.0f;
    bool dragging = false;
    std::string emitterConfig = "damage_sprite_sparks";
    int nameCursor = 0;

private:
    void MakeMarker(SIM_ShipTargetData* target, float px, float py, const std::string& name);

    // Targets drawn in this editor; they are not the hull's records.
    std::vector<std::unique_ptr<SIM_ShipTargetData>> newTargets_;
};
