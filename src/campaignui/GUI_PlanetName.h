#pragma once
#include <cstdint>
#include <string>

#include "engine/GRect.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignEncounter;

// A world's name on the star map, in a small box tinted by who holds the world. It fades out
// as the camera closes in on a world (from zoom 5, gone at 15), and stays faint on a world the
// dragged fleet cannot reach.
class GUI_PlanetName : public GUI_WindowBase
{
public:
    explicit GUI_PlanetName(const SIM_CampaignEncounter* world);
    void Draw() override;

    // The label's alpha at that zoom; 0 means not drawn.
    static int Alpha(float zoom, bool worldActive);
    // Text, box fill and box outline colours (0xAARRGGBB) for that alpha.
    static std::uint32_t TextColour(int alpha, bool playerWorld);
    static std::uint32_t FillColour(int alpha, bool playerWorld);
    static std::uint32_t OutlineColour(int alpha, bool playerWorld);

    const SIM_CampaignEncounter* world = nullptr;
    float mapX = 0.0f;
    float mapY = 0.0f;
    std::string text;
    std::uint32_t textColour = 0;
    std::uint32_t fillColour = 0;
    std::uint32_t outlineColour = 0;
    GRect box;
};
