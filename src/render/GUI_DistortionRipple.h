#pragma once

#include "engine/CTexturedSprite.h"

// One ring of heat haze that grows from its start size to its end size over its lifetime
// (frame steps) and fades as it grows; a ship's break-up leaves them.
class GUI_DistortionRipple
{
public:
    GUI_DistortionRipple(float startSize, float endSize, float lifetime, float strength, float x,
                         float y);
    // Ages and draws the ring into the distortion target; false once it has finished.
    bool Update();

    float x = 0.0f;
    float y = 0.0f;
    float age = 0.0f;
    float startSize = 0.0f;
    float endSize = 0.0f;
    float lifetime = 1.0f;
    CTexturedSprite sprite;
    float strength = 1.0f;
};
