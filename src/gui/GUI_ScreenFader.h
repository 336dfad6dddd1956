#pragma once
#include <cstdint>

#include "engine/GTimer.h"

// Darkens the whole screen to black over 150 ms before a deferred button action; the frame
// loop runs the action after the frame in which the screen became black.
class GUI_ScreenFader
{
public:
    using Callback = void (*)(intptr_t userWord);
    static constexpr int kIdle = 0;
    static constexpr int kFadingOut = 1;
    static constexpr float kFadeMilliseconds = 150.0f;

    void FadeOutAndCall(Callback callback, intptr_t userWord);
    void Draw();

    GTimer timer;
    int state = kIdle;
    Callback callback = nullptr;
    intptr_t userWord = 0;
    bool done = false;
};

GUI_ScreenFader& GetScreenFader();
