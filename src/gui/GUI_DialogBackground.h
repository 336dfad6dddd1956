#pragma once
#include <optional>

#include "engine/CTexturedSprite.h"
#include "engine/GUI_BaseElement.h"

class GUI_Interlace;

// The backdrop of framed boxes that have no texture of their own (dialogs and right-click
// menus): the shared background picture cut to the box's size, under the outer frame.
class GUI_DialogBackground
{
public:
    GUI_DialogBackground();

    // Fills the box's rectangle; the picture is cut to the box's width and height. True when
    // the picture went opaque, so nothing under the box shows.
    bool Draw(const GUI_BaseElement& box);

    // The middle of a client panel over the box (its client-area box less the 32-pixel frame),
    // when there the background picture, the outer frame's flat middle, the panel's flat middle
    // and the scan lines can go in one pass (DrawPanelMiddle); nothing when they cannot.
    std::optional<GUIRect> PanelMiddle(const GUI_BaseElement& box, const GUIRect& client) const;
    // That middle in one pass, to the same pixels as the layers: the picture darkened by both
    // flat middles at once, with the scan lines the interlace drew this frame added.
    void DrawPanelMiddle(const GUI_BaseElement& box, const GUIRect& middle, const GUIRect& client,
                         const GUI_Interlace& interlace);

    CTexturedSprite sprite;
};
