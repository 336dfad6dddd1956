#pragma once
#include <string>

#include "engine/CTexturedSprite.h"

// One engine glow as the engine-glow editor holds it. gx, gy are half edit-area pixels (the
// glow is drawn centred on (200 + 2 gx, 100 + 2 gy)); w, h its drawn size in edit-area pixels.
struct GUI_EngineGlowData
{
    float gx = 0.0f;
    float gy = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    CTexturedSprite sprite;
    std::string texture;
    std::string debris;
    bool flag = false;
    float factor = 1.0f;
    int type = 0;
};
