#pragma once
#include <array>

#include "engine/BaseSprite.h"
#include "engine/GVertex.h"

class CLoadedTexture;
class GShaderEffect;
class SIM_DecoyShip;

// The decoy's hologram: the hull in flickering blue through the hologram effect, fed by a
// projection beam from its projector module and twelve faint scan lines to points of the
// hull. It fades in over 120 ms when the decoy is launched and out over 120 ms when it is
// recalled; the simulation only says when (the decoy's hologram state), the fades are drawn
// here with their own clock.
class GUI_DecoyShip
{
public:
    enum State
    {
        kAppearing = 0,
        kShown = 1,
        kVanishing = 2,
        kGone = 3,
    };
    static constexpr float kFadeMs = 120.0f;
    static constexpr int kScanLines = 12;

    explicit GUI_DecoyShip(SIM_DecoyShip& decoy);

    // Advances the fades and the flicker by dt ms and draws the beam, the scan lines and the
    // body (the body through the effect, when it is loaded).
    void Render(GShaderEffect& hologram, float dt);
    // New scan source and scan points, and now and then a glitch.
    void Rescan();

    int GetState() const { return state_; }
    float Visibility() const { return visibility_; }
    float Intensity() const { return intensity_; }
    const BaseSprite& Body() const { return body_; }

private:
    // Follows the simulation: a launch or a recall restarts the matching fade.
    void FollowDecoy();
    void UpdateVisibility(float dt);
    // False when the beam is off screen (then no scan lines either).
    bool DrawProjection();
    void DrawScanLines(float px, float py);

    SIM_DecoyShip& decoy_;
    BaseSprite body_;
    BaseSprite beam_;
    std::array<GVertex2, 4> projection_{};
    std::array<float, kScanLines * 2> scanPoints_{};
    CLoadedTexture* bodyTexture_ = nullptr;
    CLoadedTexture* scanlines_ = nullptr;
    CLoadedTexture* projectionTexture_ = nullptr;
    CLoadedTexture* projectionAlpha_ = nullptr;
    float flickerPeriod_ = 30.0f;
    float flickerTimer_ = 0.0f;
    float scanSource_ = 1.0f;
    float rescanTimer_ = 0.0f;
    bool glitch_ = false;
    float visibility_ = 0.0f;
    float intensity_ = 0.5f;
    int state_ = kGone;
    int seenState_ = 0;
    float stateTimer_ = 0.0f;
};
