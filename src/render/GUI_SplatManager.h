#pragma once
#include <list>
#include <vector>

#include "engine/BaseSprite.h"
#include "render/GUI_TwoTextureQuad.h"

class CLoadedTexture;
class SIM_Ship;
class SIM_ShipTargetData;

// Short glows on the hull where armour absorbs a hit, and the flicker of radiation marks
// while the ship is irradiated, both at the hull's damage points. An armour glow flashes
// for 250 ms, growing from 2 to 50 units while it fades; its record is kept for reuse. A
// radiation mark lives 900 ms, brightening and dimming with a sine. Each splat is drawn in
// one pass with the hull's own picture as a mask, so it shows only on the hull's surface.
class GUI_SplatManager
{
public:
    static constexpr float kArmourGlowMs = 250.0f;
    static constexpr float kRadiationMs = 900.0f;

    struct ArmourGlow
    {
        bool active = false;
        float timer = 0.0f;
        const SIM_ShipTargetData* point = nullptr;
        float intensity = 1.0f;
        float size = 2.0f;
    };

    struct RadiationMark
    {
        bool active = false;
        float elapsed = 0.0f;
        float brightness = 1.0f;
        float size = 2.0f;
        float targetSize = 16.0f;
        int cell = 0;
        const SIM_ShipTargetData* point = nullptr;
    };

    explicit GUI_SplatManager(SIM_Ship& ship);

    void AddArmourGlow(const SIM_ShipTargetData* point);
    void AddRadiationMark(const SIM_ShipTargetData* point);
    // Advances by dt ms of battle time, then draws the glows and marks on screen.
    void Render(float dt);
    void Update(float dt);

    const std::list<ArmourGlow>& ArmourGlows() const { return glows_; }
    const std::list<ArmourGlow>& SpareGlows() const { return spare_; }
    const std::vector<RadiationMark>& RadiationMarks() const { return marks_; }

    // False when no corner of the splat's square lies on the screen.
    bool DrawSplat(const SIM_ShipTargetData* point, float size, float alpha,
                   const CLoadedTexture* splat);

private:
    SIM_Ship& ship_;
    BaseSprite sprite_;
    GUI_TwoTextureQuad quad_;
    CLoadedTexture* hullTexture_ = nullptr;
    CLoadedTexture* glowTexture_ = nullptr;
    CLoadedTexture* radiationTexture_ = nullptr;
    std::list<ArmourGlow> glows_;
    std::list<ArmourGlow> spare_;
    std::vector<RadiationMark> marks_;
};
