#pragma once
#include <cstdint>
#include <memory>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_Encounter;
class GUI_Tooltip;
class SIM_CampaignEncounter;

// One half of the ring of gauges around a player world: the AI's threat on the left in red,
// the world's loyalty on the right in green, the fill rising from the bottom. The planet
// gauge shows close up, the map gauge from afar; they crossfade over ten zoom units below
// the zoom that shows the world close up.
class GUI_PlanetIndicator : public GUI_WindowBase
{
public:
    static constexpr int kThreat = 0;
    static constexpr int kLoyalty = 1;
    static constexpr int kPlanetGauge = 0;
    static constexpr int kMapGauge = 1;
    static constexpr int kTooltipDelay = 10;
    // The ring's inner edge in its pictures, as a share of the outer radius: inside it the
    // pictures are clear.
    static constexpr float kPlanetGaugeInner = 221.0f / 256.0f;
    static constexpr float kMapGaugeInner = 187.0f / 256.0f;

    GUI_PlanetIndicator(GUI_Encounter* owner, int kind, int style);
    ~GUI_PlanetIndicator() override;

    bool OnClick(float x, float y) override { return false; }
    void Draw() override;
    void Update() override;

    void RefreshTooltip();
    void SetActive(bool flag) { lit = flag; }
    // The threat of the world's AI manager or the world's loyalty, within 0..1.
    float Value() const;
    // Lays out both sprites for the map's zoom with the gauge's colour; false when nothing
    // is drawn (a world not the player's, a planet gauge zoomed too far out, off screen).
    bool PlaceSprites(bool hovered);
    bool IsMouseOverGauge() const;
    // ARGB.
    uint32_t GetColour(bool hovered) const;

    GUI_Encounter* owner = nullptr;
    SIM_CampaignEncounter* world = nullptr;
    int kind = kThreat;
    int style = kPlanetGauge;
    bool lit = true;
    // The zoom at which the map shows the world close up.
    float scale = 1.0f;
    float fade = 0.0f;
    float size = 0.0f;
    float value = 0.0f;
    CTexturedSprite background;
    CTexturedSprite fill;
    std::unique_ptr<GUI_Tooltip> tooltip;
};
