#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "render/GUI_RenderObject.h"

class SIM_Ship;

// A glow on the hull that swells from its lowest to its highest alpha and back once each
// period. Its place is on the 0..256 hull grid, both coordinates scaled by the hull width.
class GUI_PowerGlow : public GUI_RenderObject
{
public:
    GUI_PowerGlow(SIM_Ship& ship, float size, float period, const std::string& texture,
                  float alphaStart, float alphaEnd, float x, float y);
    // One pulse-glow row: x, y, size, period, texture and, when present, the two alphas.
    static std::unique_ptr<GUI_PowerGlow> FromRow(SIM_Ship& ship, const std::string& row);

    void Render() override;
    // The alpha at a phase of the period (0..1).
    float AlphaAt(float phase) const;

    float LocalX() const { return localX_; }
    float LocalY() const { return localY_; }
    float Size() const { return size_; }
    const CTexturedSprite& Sprite() const { return sprite_; }

private:
    SIM_Ship& ship_;
    CTexturedSprite sprite_;
    float timer_ = 0.0f;
    float period_ = 1000.0f;
    float localX_ = 0.0f;
    float localY_ = 0.0f;
    float size_ = 0.0f;
    float alphaStart_ = 0.0f;
    float alphaEnd_ = 1.0f;
};
