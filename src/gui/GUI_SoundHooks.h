#pragma once
#include <functional>
#include <optional>

// What the sound layer needs from the battle camera and the battle screen. The battle
// screen installs these; without them the listener stands at the origin at zoom 1, nothing
// is off screen and the recent battle sounds do not age.
struct GUI_SoundHooks
{
    struct View
    {
        float centreX = 0.0f;
        float centreY = 0.0f;
        float zoom = 1.0f;
        int screenWidth = 1024; // pixels
    };
    // The battle camera's centre, zoom and the screen width.
    std::function<View()> battleView;
    // True when (x, y) lies outside the camera's visible world rectangle by more than margin.
    std::function<bool(float x, float y, float margin)> isOffScreen;
    // This frame's scaled battle time while the battle screen is the current mode.
    std::function<std::optional<float>()> battleFrameTime;
};
