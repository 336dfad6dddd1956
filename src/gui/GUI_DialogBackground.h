#pragma once
#include "engine/CTexturedSprite.h"

class GUI_BaseElement;

// The backdrop of framed boxes that have no texture of their own (dialogs and right-click
// menus): the shared background picture cut to the box's size, under the outer frame.
class GUI_DialogBackground
{
public:
    GUI_DialogBackground();

    // Fills the box's rectangle; the picture is cut to the box's width and height. True when
    // the picture went opaque, so nothing under the box shows.
    bool Draw(const GUI_BaseElement& box);

    CTexturedSprite sprite;
};
