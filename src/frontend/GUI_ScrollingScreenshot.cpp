/*
 * Turns the time since the timer's last start into a texture offset and a grey tint. Draw derives
 * both from the current rect, so the window may be resized between frames.
 */
#include "frontend/GUI_ScrollingScreenshot.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/GRect.h"

namespace
{
constexpr float kTextureSize = 512.0f;
}

GUI_ScrollingScreenshot::GUI_ScrollingScreenshot()
{
    takesMouse = false;
    timer.Start();
}

void GUI_ScrollingScreenshot::SetPicture(const std::string& textureName)
{
    sprite.ChangeTexture(textureName);
    // A new picture starts dark and at the top left, whatever point the old one had reached.
    timer.Start();
}

float GUI_ScrollingScreenshot::Brightness(float elapsed)
{
    // At 250 ms the result is 0.25, at 15500 ms it is 0.5; times outside the cycle give 0.
    if (elapsed < kFade)
        return std::max(elapsed / kFade, 0.0f);
    if (elapsed > kCycle - kFade)
        return std::max(1.0f - (elapsed - (kCycle - kFade)) / kFade, 0.0f);
    return 1.0f;
}

void GUI_ScrollingScreenshot::Draw()
{
    if (!visible)
        return;
    timer.Update();
    if (timer.accumulatedTime > kCycle)
        timer.Start();
    const float elapsed = static_cast<float>(timer.accumulatedTime);
    const float w = static_cast<float>(rect.right - rect.left);
    const float h = static_cast<float>(rect.bottom - rect.top);
    sprite.width = w;
    sprite.height = h;
    // The share of the texture left over for panning: a window 380 wide leaves 132 / 512, about
    // 0.26, so its right edge moves from 0.74 to 1.
    panX = (kTextureSize - w) / kTextureSize;
    panY = (kTextureSize - h) / kTextureSize;
    const float t = std::clamp(elapsed / kCycle, 0.0f, 1.0f);
    sprite.SetTextureCoords(panX * t, panY * t, w / kTextureSize + panX * t,
                            h / kTextureSize + panY * t);
    const int grey = static_cast<int>(Brightness(elapsed) * 255.0f);
    sprite.SetColor(255, grey, grey, grey);
    sprite.SetPosition(GetCentreX(), GetCentreY());
    sprite.Draw();
    GetD3DEngine().DrawRect(0xFFFFFFFF, GRect{rect.left, rect.top, rect.right, rect.bottom});
}
