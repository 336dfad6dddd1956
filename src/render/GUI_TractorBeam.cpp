/*
 * Draws one scrolling beam band attached to a ship's hull. The constructor turns hull fractions
 * into a length, width and midpoint in the ship's units, and Draw carries that midpoint through
 * the ship and the map to the screen each frame.
 */
#include "render/GUI_TractorBeam.h"

#include <cmath>

#include "battle/SIM_Ship.h"
#include "engine/CLoadedTexture.h"
#include "render/GUI_Map.h"

GUI_TractorBeam::GUI_TractorBeam(SIM_Ship& ship, float widthFactor, int directionFlag,
                                 float angleOffset, float x1, float y1, float x2, float y2)
    : ship_(ship), directionFlag_(directionFlag), angleOffset_(angleOffset)
{
    childLayer = 0;
    length_ = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) * ship.width;
    width_ = ship.width * widthFactor;
    // The midpoint of the two ends: fractions -0.25 and 0.5 on a hull 200 wide give 25.
    localX_ = ship.width * (x1 + x2) / 2.0f;
    localY_ = ship.height * (y1 + y2) / 2.0f;
    scroll_ = directionFlag == 1 ? 1.0f : 0.0f;
    period_ = directionFlag == 1 ? 500.0f : 600.0f;
    LoadTexture("structural_tractor_beam_alpha.dds", alphaTexture_);
    LoadTexture("structural_tractor_beam_color.dds", colourTexture_);
}

void GUI_TractorBeam::Scroll(float dt)
{
    if (directionFlag_ == 1)
    {
        scroll_ -= dt / period_;
    }
    else
    {
        scroll_ += dt / period_;
    }
    // Mirrored addressing repeats every two units; keep the value small.
    scroll_ = std::fmod(scroll_, 2.0f);
}

void GUI_TractorBeam::Draw(float alpha, float dt)
{
    float wx = 0.0f;
    float wy = 0.0f;
    ship_.LocalToWorld(localX_, localY_, wx, wy);
    const GUI_Map& map = GetBattleMap();
    placement_.width = length_ * map.zoom;
    placement_.height = width_ * map.zoom;
    float angle = std::fmod(angleOffset_ + ship_.heading, 360.0f);
    // Brings a negative remainder into range: -30 becomes 330.
    if (angle < 0.0f)
    {
        angle += 360.0f;
    }
    placement_.angle = angle;
    placement_.SetPosition(map.ToScreenX(wx), map.ToScreenY(wy));
    // Scrolls before the visibility test, so a beam off the screen keeps its motion.
    Scroll(dt);
    quad_.SetCorners(placement_);
    // Alpha must lie in 0 to 1 to fit the top byte; 0.5 becomes 127 over white.
    quad_.SetColour(static_cast<uint32_t>(static_cast<int>(alpha * 255.0f)) << 24 | 0xFFFFFFu);
    quad_.SetSecondCoords(scroll_, 0.0f, scroll_ + 0.5f, 1.0f);
    if (placement_.IsOnScreen())
    {
        quad_.Draw(alphaTexture_, colourTexture_);
    }
}
