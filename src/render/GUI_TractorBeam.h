#pragma once
#include "engine/CTexturedSprite.h"
#include "render/GUI_RenderObject.h"
#include "render/GUI_TwoTextureQuad.h"

class CLoadedTexture;
class SIM_Ship;

// One structural tractor beam of a hull: a band between two points of the hull, drawn
// under it in one pass from an alpha texture and a colour texture that scrolls along the
// band. A hull row makes two, scrolling in opposite directions at different speeds.
class GUI_TractorBeam : public GUI_RenderObject
{
public:
    // Points as fractions of the hull size around its centre; the width as a fraction of
    // the hull width; the angle offset in degrees from the ship's heading.
    GUI_TractorBeam(SIM_Ship& ship, float widthFactor, int directionFlag, float angleOffset,
                    float x1, float y1, float x2, float y2);

    // Draws with the collection's two-texture state; dt ms of battle time scroll it.
    void Draw(float alpha, float dt);
    void Scroll(float dt);

    float LocalX() const { return localX_; }
    float LocalY() const { return localY_; }
    float Length() const { return length_; }
    float Width() const { return width_; }
    float ScrollPosition() const { return scroll_; }
    const GUI_TwoTextureQuad& Quad() const { return quad_; }

private:
    SIM_Ship& ship_;
    float localX_ = 0.0f;
    float localY_ = 0.0f;
    float length_ = 0.0f;
    float width_ = 0.0f;
    CLoadedTexture* alphaTexture_ = nullptr;
    CLoadedTexture* colourTexture_ = nullptr;
    BaseSprite placement_;
    GUI_TwoTextureQuad quad_;
    float scroll_ = 0.0f;
    int directionFlag_ = 0;
    float period_ = 600.0f;
    float angleOffset_ = 0.0f;
};
