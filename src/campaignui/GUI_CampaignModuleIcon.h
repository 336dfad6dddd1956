#pragma once
#include <memory>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignModuleDamage;
class SIM_ShipDesign;
class SIM_ShipModuleType;

// One module of a design or ship in the details grid, appearing after its delay with a beep
// and a white flash; a ship's module shows its health as green below and red above. All
// null: an empty grid cell.
class GUI_CampaignModuleIcon : public GUI_WindowBase
{
public:
    static constexpr float kFlashMilliseconds = 50.0f;
    // The brightest the appearance glint gets over a module's picture.
    static constexpr float kFlashPeak = 128.0f;
    static constexpr uint32_t kHealthColour = 0x4020C820u;
    static constexpr uint32_t kDamageColour = 0x40C82020u;

    GUI_CampaignModuleIcon(SIM_ShipModuleType* type, SIM_ShipDesign* design,
                           SIM_CampaignModuleDamage* record);
    ~GUI_CampaignModuleIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    // The green and red parts of a picture from top to bottom for a health 0..1: green
    // from bottom - h x height, red down to top + (1 - h) x height (none at full health).
    struct HealthBands
    {
        float greenTop = 0.0f;
        float redBottom = 0.0f;
        bool red = false;
    };
    static HealthBands BandsFor(float top, float bottom, float health);
    // The health overlay over the picture's bounds.
    void DrawHealth();
    void DrawOutline();
    // Advances the appearance clock by the map's frame time (at most 30 ms); true once shown.
    bool Advance(float milliseconds);
    // The white glint's alpha while a module appears; 0 for an empty cell and outside it.
    int FlashAlpha() const;

    SIM_ShipDesign* design = nullptr;
    SIM_CampaignModuleDamage* record = nullptr;
    std::unique_ptr<GUI_Tooltip> tooltip;
    SIM_ShipModuleType* moduleType = nullptr;
    CTexturedSprite picture;
    int outlineAlpha = 128;
    float appearanceTime = 0.0f;
    float appearanceDelay = 0.0f;
    bool beepPlayed = false;

    static const GUI_CampaignModuleIcon* lastHovered;
};
