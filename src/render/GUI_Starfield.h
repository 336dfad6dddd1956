#pragma once
#include <array>

#include "engine/BaseSprite.h"

class CLoadedTexture;

// The battle's stars over the backdrop, in three layers: 1000 faint one-pixel stars fixed in
// the world (moving with the ships' plane), 256 soft stars at depths 0.125 to 0.5 that drift
// slowly as the camera pans, and 256 screen stars that scroll against the camera's movement
// and wrap around the screen. Every star goes through the shared batch. Built anew with new
// stars after a device reset.
class GUI_Starfield
{
public:
    static constexpr int kPointStars = 1000;
    static constexpr int kParallaxStars = 256;
    static constexpr int kScreenStars = 256;

    void ReleaseBuffer() { built_ = false; }
    // New stars for the camera's map and the screen.
    void Build();
    bool IsBuilt() const { return built_; }
    // Draws the three layers (building first when needed); the screen stars scroll by the
    // camera's movement since the last frame unless scrolling is off.
    void Render(bool scroll);
    // Moves the screen stars against a camera movement of (dx, dy) world units.
    void Scroll(float dx, float dy);

private:
    struct Star
    {
        float x = 0.0f;
        float y = 0.0f;
        float depth = 1.0f;
        float side = 1.0f;
        int alpha = 255;
    };

    std::array<Star, kPointStars> points_{};
    std::array<Star, kParallaxStars> parallax_{};
    std::array<float, kScreenStars> screenX_{};
    std::array<float, kScreenStars> screenY_{};
    std::array<Star, kScreenStars> screen_{};
    bool built_ = false;
    float lastCentreX_ = 0.0f;
    float lastCentreY_ = 0.0f;
};

GUI_Starfield& GetStarfield();
