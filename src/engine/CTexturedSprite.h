#pragma once
#include <string>

#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"

// A sprite with its own texture handle. Draw binds it and draws at once, with no
// on-screen test and without opening the scene.
class CTexturedSprite : public BaseSprite
{
public:
    void Draw() override;
    void DrawClipped(float left, float top, float right, float bottom) override;
    void DrawInRing(float centreX, float centreY, float innerRadius, float outerRadius,
                    float pixelsPerTexel) override;

    void SetTexture(const std::string& name);
    // Like SetTexture, but only when the name differs or the current handle has no texture.
    void ChangeTexture(const std::string& name);

    CLoadedTexture* texture = nullptr;
};
