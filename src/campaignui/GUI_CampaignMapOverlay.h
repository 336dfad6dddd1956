#pragma once
#include "engine/GUI_BaseElement.h"

// The hex pattern over the star map. A stand-in that draws nothing yet.
class GUI_CampaignMapOverlay
{
public:
    explicit GUI_CampaignMapOverlay(const GUIRect& view) : area(view) {}
    virtual ~GUI_CampaignMapOverlay() = default;
    virtual void Draw() {}

    GUIRect area;
};
