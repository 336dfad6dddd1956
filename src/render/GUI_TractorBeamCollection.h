#pragma once
#include <memory>
#include <string>
#include <vector>

#include "render/GUI_RenderObject.h"

class GUI_TractorBeam;
class SIM_Ship;

// The structural tractor beams of one ship, drawn under its hull. Dark until the ship is in
// the battle (at the start, or when its warp-in ends); then they fade in over a second of
// battle time and stay.
class GUI_TractorBeamCollection : public GUI_RenderObject
{
public:
    static constexpr float kFadeInMs = 1000.0f;

    GUI_TractorBeamCollection();
    ~GUI_TractorBeamCollection() override;

    // Two beams from one hull row (six numbers on the 512 grid: x1, y1, x2, y2, width,
    // angle offset); false for a row without six numbers.
    bool AddRow(SIM_Ship& ship, const std::string& row);
    void SwitchOn(float battleClock);
    // The alpha at that battle clock (ends the fade once it is whole).
    float AlphaAt(float battleClock);
    void Render() override;

    bool IsActive() const { return active_; }
    bool IsFadingIn() const { return fadingIn_; }
    const std::vector<std::unique_ptr<GUI_TractorBeam>>& Beams() const { return beams_; }

private:
    std::vector<std::unique_ptr<GUI_TractorBeam>> beams_;
    float fadeStart_ = 0.0f;
    float clock_ = 0.0f;
    bool fadingIn_ = false;
    bool active_ = false;
};
