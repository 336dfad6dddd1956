#pragma once
#include <array>

#include "engine/BaseSprite.h"
#include "engine/GRect.h"

class GUI_BaseElement;

// Four 4-pixel bars centred on the edges of a highlighted element.
struct GUI_HighlightFrame
{
    static constexpr float kThickness = 4.0f;

    void PlaceAround(const GUI_BaseElement& element);
    // Draws the bars in white at this alpha, untextured.
    void Pulse(int alpha);

    BaseSprite top;
    BaseSprite bottom;
    BaseSprite left;
    BaseSprite right;
    // The element's rectangle as it stood when the frame was placed.
    GRect area;
};
