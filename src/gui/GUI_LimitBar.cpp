/*
 * Draws a frame with a fill as wide as the used share of a limit, and swaps to a blinking second
 * sprite above the limit. Update handles the tooltip, which stays null unless a subclass makes
 * one.
 */
#include "gui/GUI_LimitBar.h"

#include <algorithm>

#include "gui/BoxDrawing.h"
#include "gui/CInput.h"

GUI_LimitBar::GUI_LimitBar()
{
    fillSprite.SetTexture("strip_fill.jpg");
    overLimitSprite.SetTexture("strip_fill_red.jpg");
    blinkTimer.Start();
}

void GUI_LimitBar::Update()
{
    CInput& input = GetInput();
    if (tooltip && IsInside(input.MouseX(), input.MouseY()) && input.StillCount() > tooltip->delay)
        tooltip->level = 1.0f;
    GUI_WindowBase::Update();
}

void GUI_LimitBar::DrawFill(float fraction)
{
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    const float fillLeft = static_cast<float>(rect.left + 3);
    const float fillTop = static_cast<float>(rect.top + 3);
    // A bar 105 wide at 0.5 gets a fill of 50 pixels. Fractions above 1 are clamped here, so the
    // fill never leaves the frame.
    const float fillRight = fillLeft + static_cast<float>(width - 5) * f;
    const float fillBottom = static_cast<float>(rect.bottom - 2);

    DrawBoxTextured("fillbar.dds", 8.0f, 1.0f, rect.left, rect.top, rect.right, rect.bottom);

    CTexturedSprite* sprite = &fillSprite;
    if (fraction > 1.0f)
    {
        blinkTimer.Update();
        // The remainder is carried over to keep the rhythm steady: 600 ms flips twice and leaves
        // 100. In the off phase just the frame is drawn.
        while (blinkTimer.accumulatedTime > kBlinkTime)
        {
            blinkOn = !blinkOn;
            blinkTimer.accumulatedTime -= kBlinkTime;
        }
        sprite = blinkOn ? &overLimitSprite : nullptr;
    }
    if (!sprite)
        return;
    sprite->width = fillRight - fillLeft;
    sprite->height = fillBottom - fillTop;
    sprite->SetColor(0xFF, 255, 255, 255);
    sprite->SetTextureCoords(0.0f, 0.0f, 1.0f, 1.0f);
    sprite->SetPosition((fillLeft + fillRight) / 2.0f, (fillTop + fillBottom) / 2.0f);
    sprite->Draw();
}
