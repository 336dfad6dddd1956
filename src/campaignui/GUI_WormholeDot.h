#pragma once
#include "engine/BaseSprite.h"

// One dot running along a wormhole lane, half a map unit to the right of its travel direction.
class GUI_WormholeDot
{
public:
    GUI_WormholeDot(float startX, float startY, float endX, float endY, float offset,
                    float angleDegrees, float length, float startMargin, float endMargin);
    virtual ~GUI_WormholeDot() = default;
    // Moves on by step map units (wrapping at the lane's end) and batches the dot when it is
    // outside both worlds' icons and on screen. True when batched.
    virtual bool Draw(int alpha, float step);
    // Inside either world's icon, where the dot is hidden.
    bool Hidden() const { return offset < startMargin || length - offset < endMargin; }

    float startX;
    float startY;
    float endX;
    float endY;
    float offset;
    BaseSprite sprite;
    float angle;
    float sine;
    float cosine;
    float lateralAngle;
    float lateralX;
    float lateralY;
    float length;
    float startMargin;
    float endMargin;
};
