#pragma once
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

    CTexturedSprite sprite;
};
