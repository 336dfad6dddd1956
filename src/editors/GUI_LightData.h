#pragma once
#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"

// One running light as the light editor holds it: position and size in edit-area pixels,
// the blink interval as in the file, one of the four cells of "runninglight.dds", and the
// timer of its blink preview.
struct GUI_LightData
{
    float x = 0.0f;
    float y = 0.0f;
    CTexturedSprite sprite;
    float interval = 0.0f;
    float size = 0.0f;
    int spriteIndex = 0;
    bool dragging = false;
    GTimer blink;
};
