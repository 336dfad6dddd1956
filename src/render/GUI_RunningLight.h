#pragma once
#include <string>

#include "engine/BaseSprite.h"
#include "render/GUI_RenderObject.h"

class CLoadedTexture;
class SIM_Ship;

// A blinking light on the hull: it grows from nothing to its full size over each period and
// starts again. The lights of one ship share a phase, so they keep fixed offsets while
// different ships blink out of step.
class GUI_RunningLight : public GUI_RenderObject
{
public:
    // Row: x, y (0..256 hull grid), period ms, size (world units), cell of the 2 x 2 sheet.
    GUI_RunningLight(SIM_Ship& ship, const std::string& row, float phase);

    void Render() override;
    // The side in pixels at a timer value, 0 when too small to draw.
    float SideAt(float timer, float zoom) const;

    float LocalX() const { return localX_; }
    float LocalY() const { return localY_; }
    float Timer() const { return timer_; }

private:
    SIM_Ship& ship_;
    BaseSprite sprite_;
    CLoadedTexture* texture_ = nullptr;
    float localX_ = 0.0f;
    float localY_ = 0.0f;
    float period_ = 1000.0f;
    float timer_ = 0.0f;
    float size_ = 0.0f;
};
