#pragma once
#include <optional>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

// The hexagon grid laid over the whole star map, repeating every 8 map units. It shows in the
// overview and while zooming, and is gone once the camera is close to a world (zoom 12).
class GUI_HexPattern : public GUI_WindowBase
{
public:
    static constexpr int kAlpha = 49;
    static constexpr float kRepeat = 8.0f;

    GUI_HexPattern();
    void Draw() override;
    // True when the grid is drawn at that zoom.
    static bool Shown(float zoom);
    // Draws the map's backdrop with the grid over it in one pass where both lie, and the rest
    // of the backdrop. Draw then adds the grid only where the backdrop does not lie under
    // it; the stars drawn between come out over the grid there instead of under it. False,
    // having drawn nothing, when the layers cannot go together (the grid hidden at this zoom,
    // a backdrop not opaque, the device's layer shortcuts off): the backdrop is the caller's.
    bool DrawWithBackdrop(CTexturedSprite& backdrop);

    CTexturedSprite sprite;

private:
    // Lays the sprite over the map for the live map's camera; false when the grid is hidden.
    bool Place();
    // Where DrawWithBackdrop drew the grid this frame: Draw leaves it out.
    std::optional<GUIRect> merged_;
};
