#pragma once
#include <optional>

// What the sound layer asks of the battle camera and the battle screen; the battle screen
// answers. The null answer (nothing installed) puts the listener at the origin at zoom 1
// on a 1024-pixel screen, finds nothing off screen and gives no battle time, so the recent
// battle sounds do not age.
class GUI_SoundHooks
{
public:
    struct View
    {
        float centreX = 0.0f;
        float centreY = 0.0f;
        float zoom = 1.0f;
        int screenWidth = 1024; // pixels
    };

    virtual ~GUI_SoundHooks() = default;
    // The battle camera's centre, zoom and the screen width.
    virtual View BattleView() = 0;
    // True when (x, y) lies outside the camera's visible world rectangle by more than margin.
    virtual bool IsOffScreen(float x, float y, float margin) = 0;
    // This frame's scaled battle time while the battle screen is the current mode.
    virtual std::optional<float> BattleFrameTime() = 0;
};
