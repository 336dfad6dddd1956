/*
 * Runs a dialog's opening off one timer, which the constructor starts at once. DrawOpeningStep
 * moves the timer on and, until it reaches kOpeningTime, paints a growing picture of the dialog
 * through DrawOpening. OpaqueArea reads the same timer without moving it, so its answer follows
 * the last step drawn.
 */
#include "gui/GUI_ShinyDialog.h"

#include <algorithm>
#include <cmath>

#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"

GUI_ShinyDialog::GUI_ShinyDialog(bool withCloseButton) : GUI_Dialog(withCloseButton)
{
    openingTimer.speedFactor = 1.0f;
    openingTimer.Start();
    openingSprite.SetTexture("box_background.jpg");
}

bool GUI_ShinyDialog::DrawOpeningStep()
{
    openingTimer.Update();
    if (openingTimer.accumulatedTime >= kOpeningTime)
        return false;
    DrawOpening();
    return true;
}

std::optional<GUIRect> GUI_ShinyDialog::OpaqueArea() const
{
    if (openingTimer.accumulatedTime < kOpeningTime)
        return std::nullopt;
    return GUI_Dialog::OpaqueArea();
}

void GUI_ShinyDialog::DrawOpening()
{
    const float f =
        std::clamp(static_cast<float>(openingTimer.accumulatedTime / kOpeningTime), 0.0f, 1.0f);
    const float fullHeight = static_cast<float>(height);
    const int shownHeight = static_cast<int>(fullHeight * f);
    // Height 512 at f = 0.5: 256 rows are shown and c is 0.25, so the texture runs from 0.125 to
    // 0.375, which is 256 rows of 1024. The picture is thus uncovered from its middle, not
    // stretched.
    const float c = fullHeight / 1024.0f / 2.0f;
    const int centreX = rect.left + width / 2;
    const int centreY = rect.top + height / 2;

    openingSprite.width = static_cast<float>(width);
    openingSprite.height = static_cast<float>(shownHeight);
    openingSprite.SetTextureCoords(0.0f, std::clamp(c * (1.0f - f), 0.0f, 1.0f),
                                   std::clamp(static_cast<float>(width) / 1024.0f, 0.0f, 1.0f),
                                   std::clamp(c * (1.0f + f), 0.0f, 1.0f));
    openingSprite.SetColor(0xFF, 255, 255, 255);
    openingSprite.SetPosition(static_cast<float>(centreX), static_cast<float>(centreY));
    openingSprite.Draw();

    // A low strip shows the background alone; the border joins above 64 pixels of height, and the
    // client panel once the space inside the border is also higher than 64.
    if (shownHeight <= 64)
        return;
    const int left = centreX - width / 2;
    const int top = centreY - shownHeight / 2;
    const int right = left + width;
    const int bottom = top + shownHeight;
    DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, left, top, right, bottom);
    const int clientLeft = left + static_cast<int>(sideBorder);
    const int clientTop = top + static_cast<int>(topBorder);
    const int clientRight = right - static_cast<int>(sideBorder);
    const int clientBottom = bottom - static_cast<int>(bottomBorder);
    if (clientBottom - clientTop <= 64)
        return;
    DrawClientPanel({clientLeft, clientTop, clientRight, clientBottom});
}
