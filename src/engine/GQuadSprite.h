#pragma once
#include <array>
#include <string>

#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"

// One quarter image drawn four times, mirrored, as one symmetric square.
class GQuadSprite
{
public:
    GQuadSprite();

    void SetTexture(const std::string& name);
    void SetSize(float size);
    void SetAngle(float angle);
    void SetAlpha(int alpha);
    void SetPosition(float x, float y);
    void Draw();

    CLoadedTexture* texture = nullptr;
    std::array<BaseSprite, 4> parts;
    float size = 0.0f;
    float angle = 0.0f;
};
