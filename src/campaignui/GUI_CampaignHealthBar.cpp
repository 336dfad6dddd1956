/*
 * Draws a ratio as two adjoining coloured rectangles with an outline, worked out afresh at each
 * draw so that they follow the window's rectangle.
 */
#include "campaignui/GUI_CampaignHealthBar.h"

#include "engine/D3DEngine.h"

GUI_CampaignHealthBar::GUI_CampaignHealthBar(float shipRatio) : ratio(shipRatio)
{
    swallowsClicks = false;
    takesMouse = false;
}

void GUI_CampaignHealthBar::Split()
{
    // With left 100, width 40 and ratio 0.75 the split is at 130.
    const int split = rect.left + static_cast<int>(static_cast<float>(width) * ratio);
    kept = {rect.left, rect.top, split, rect.bottom};
    lost = {split, rect.top, rect.right, rect.bottom};
}

void GUI_CampaignHealthBar::Draw()
{
    Split();
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(kLostColour, lost);
    engine.DrawFilledRect(kKeptColour, kept);
    engine.DrawRect(kOutlineColour, {rect.left, rect.top, rect.right, rect.bottom});
}
