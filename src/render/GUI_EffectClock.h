#pragma once

// The battle time the drawn effects advance by this frame: the battle screen's scaled frame
// time in ms (0 while paused), set once per battle frame before anything is drawn. The frame
// step of the effects is this over 12.
struct GUI_EffectClock
{
    float frameTime = 0.0f;
    // The share of the frame's budget left over last frame (0 .. 1): costly extras such as
    // pushing the asteroids about are skipped when it runs short.
    float spareTime = 1.0f;
    float FrameStep() const { return frameTime / 12.0f; }
};

GUI_EffectClock& GetEffectClock();
