/*
 * Covers the star map's view with a hexagon pattern, as a window that ignores the mouse and leaves
 * the drawing to the pattern.
 */
#include "campaignui/GUI_CampaignMapOverlay.h"

#include "campaignui/GUI_HexPattern.h"

// Both the window's rectangle and area are copies, so later changes to the view do not reach them.
GUI_CampaignMapOverlay::GUI_CampaignMapOverlay(const GUIRect& view) : area(view)
{
    SetRect(static_cast<float>(view.left), static_cast<float>(view.top),
            static_cast<float>(view.right), static_cast<float>(view.bottom));
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
    hexPattern = std::make_unique<GUI_HexPattern>();
}

GUI_CampaignMapOverlay::~GUI_CampaignMapOverlay() = default;

void GUI_CampaignMapOverlay::Draw()
{
    hexPattern->Draw();
}
