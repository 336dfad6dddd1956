#pragma once
#include "engine/GRect.h"

class SIM_Battle;

// The drag selection of the battle (direct control, Shift and the left button): a gold frame
// from where the drag began to the mouse, which selects the player's ships inside it when
// the button is let go.
struct GUI_DragSelect
{
    float startX = 0.0f; // world units
    float startY = 0.0f;
    bool active = false;

    void Begin();
    // The world rectangle between the start and the mouse, each side truncated toward zero.
    GRect GetRect() const;
    // Draws the frame; when the button is up, ends the drag and selects.
    void Update(SIM_Battle& battle);
    // Selects the player's ships (not decoys) strictly inside the rectangle; true when any.
    static bool SelectShips(SIM_Battle& battle, const GRect& rect);
};

GUI_DragSelect& GetDragSelect();
