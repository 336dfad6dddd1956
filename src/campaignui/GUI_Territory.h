#pragma once
#include <vector>

#include "engine/CTexturedSprite.h"
#include "engine/GOrderedRegistry.h"
#include "gui/GUI_WindowBase.h"

class GUI_Encounter;

// The soft glow under a world: green for the player's, red for the others, fading out as
// the camera closes in on a world.
class GUI_Territory : public GUI_WindowBase
{
public:
    explicit GUI_Territory(GUI_Encounter* owner);
    ~GUI_Territory() override;

    void Draw() override;
    void RefreshColour();
    static void RefreshAll();
    static void DrawAll();
    // The glow's alpha at a zoom: 33 up to zoom 4, gone from zoom 12.
    static int AlphaAtZoom(float zoom);
    // The glow's picture is clear beyond this share of the half side from its centre.
    static constexpr float kGlowRadius = 0.98f;

    struct Colour
    {
        int red = 255;
        int green = 255;
        int blue = 255;
        int alpha = 255;
    };

    CTexturedSprite glow;
    GUI_Encounter* owner = nullptr;
    Colour activeColour;
    Colour inactiveColour;
    float radius = 0.0f;

private:
    GOrderedRegistry<GUI_Territory>::Link listed_{LiveObjects<GUI_Territory>(), this};
};
