#pragma once
#include "engine/BaseSprite.h"
#include "render/GUI_TwoTextureQuad.h"

class CLoadedTexture;
class SIM_Ship;

// The blast of a smart bomb around the ship that set it off: a ring of plasma that swells
// from half to nearly the whole bomb radius in 500 ms of battle time, flaring in over the
// first quarter and dying over the last fifth, its plasma zooming in as it ages.
class GUI_SmartBombEffect
{
public:
    static constexpr float kDurationMs = 500.0f;

    GUI_SmartBombEffect(SIM_Ship& ship, float radius);

    // A (new) blast: 500 ms from now.
    void Start();
    void Render(float dt);

    bool IsActive() const { return active_; }
    // The blast's side in world units and its alpha at that share of its life.
    float SideAt(float t) const;
    static float AlphaAt(float t);
    const GUI_TwoTextureQuad& Quad() const { return quad_; }

private:
    SIM_Ship& ship_;
    float elapsed_ = 0.0f;
    bool active_ = false;
    float duration_ = kDurationMs;
    CLoadedTexture* alphaTexture_ = nullptr;
    CLoadedTexture* plasmaTexture_ = nullptr;
    BaseSprite placement_;
    GUI_TwoTextureQuad quad_;
    float radius_ = 0.0f;
};
