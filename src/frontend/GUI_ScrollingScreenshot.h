#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"
#include "gui/GUI_WindowBase.h"

// A scenario's picture, a window-sized part of a 512 x 512 texture that pans from the top
// left to the bottom right corner in 16 seconds, fading in and out at the ends of the cycle.
class GUI_ScrollingScreenshot : public GUI_WindowBase
{
public:
    static constexpr float kCycle = 16000.0f;
    static constexpr float kFade = 1000.0f;

    GUI_ScrollingScreenshot();

    void Draw() override;
    void SetPicture(const std::string& textureName);
    // The brightness (0..1) at a time into the cycle.
    static float Brightness(float elapsed);

    CTexturedSprite sprite;
    GTimer timer;
    float panX = 0.0f;
    float panY = 0.0f;
};
