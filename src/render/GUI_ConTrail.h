#pragma once
#include <memory>
#include <string>

#include "render/GUI_RenderObject.h"
#include "render/GUI_TrailRibbon.h"

class CLoadedTexture;
class SIM_Ship;

// The contrail of one engine: a trail ribbon whose head sits at a fraction of the hull
// (hull width x the x fraction, hull height x the y fraction) and which is drawn under the
// hull, in the race's ribbon style.
class GUI_ConTrail : public GUI_RenderObject
{
public:
    GUI_ConTrail(SIM_Ship& ship, int band, int pointCount, float lifetime, float width,
                 float minimumSegment, float xFraction, float yFraction);
    // Parses one contrail row (x, y, points, lifetime, width, minimum segment) on the
    // 0..256 hull grid.
    static std::unique_ptr<GUI_ConTrail> FromRow(SIM_Ship& ship, int band, const std::string& row);

    void Render() override;

    float LocalX() const { return localX_; }
    float LocalY() const { return localY_; }
    const GUI_TrailRibbon& Ribbon() const { return ribbon_; }

private:
    SIM_Ship& ship_;
    GUI_TrailRibbon ribbon_;
    CLoadedTexture* texture_ = nullptr;
    float localX_ = 0.0f;
    float localY_ = 0.0f;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    bool firstFrame_ = true;
};
