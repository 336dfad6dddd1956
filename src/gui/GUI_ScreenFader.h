#pragma once
#include <cstdint>
#include <memory>

#include "engine/GTimer.h"
#include "gui/GUI_Callback.h"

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
    // A bound action is kept here and run through a plain function the frame loop calls; it
    // is dropped when the list that held its button is gone by the end of the fade.
    void FadeOutAndCall(const GUI_Callback& callback, intptr_t userWord,
                        std::shared_ptr<const bool> ownerAlive = nullptr);
    void Draw();

    GTimer timer;
    int state = kIdle;
    Callback callback = nullptr;
    intptr_t userWord = 0;
    bool done = false;

private:
    static void RunBoundAction(intptr_t userWord);

    GUI_Callback boundAction_;
    std::shared_ptr<const bool> boundOwnerAlive_;
};

GUI_ScreenFader& GetScreenFader();
