/*
 * Draws a world's name in a tinted box at the world's place on the map. Draw recomputes position,
 * alpha and colours each time, so the label follows the camera and a change of owner without being
 * told. The static colour methods all work from the one alpha that Alpha returns, which keeps
 * text, fill and outline fading together.
 */
#include "campaignui/GUI_PlanetName.h"

#include <algorithm>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"

namespace
{
std::uint32_t Argb(int alpha, int red, int green, int blue)
{
    // Nothing is masked, so each argument must lie within 0..255 or it would spill into its
    // neighbour.
    return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(red) << 16) |
           (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}
} // namespace

GUI_PlanetName::GUI_PlanetName(const SIM_CampaignEncounter* world) : world(world)
{
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
    // The name is copied once; a later change of the world's name does not reach this label.
    if (world != nullptr)
        text = world->DisplayName();
}

int GUI_PlanetName::Alpha(float zoom, bool worldActive)
{
    int a = 190;
    // Zoom 10 is halfway through the fade and gives 95.
    if (zoom > 5.0f)
        a = static_cast<int>(190.0f * std::clamp(1.0f - (zoom - 5.0f) / 10.0f, 0.0f, 1.0f));
    if (a <= 0)
        return 0;
    // A cap and not a fixed value, so a label that has faded below 16 is not brightened again.
    if (!worldActive && a > 16)
        a = 16;
    return a;
}

std::uint32_t GUI_PlanetName::TextColour(int alpha, bool playerWorld)
{
    return playerWorld ? Argb(alpha, 220, 255, 220) : Argb(alpha, 255, 220, 220);
}

std::uint32_t GUI_PlanetName::FillColour(int alpha, bool playerWorld)
{
    // Half the text's alpha, rounded down: 190 gives 95, and 1 gives 0.
    return playerWorld ? Argb(alpha / 2, 0, 66, 0) : Argb(alpha / 2, 66, 0, 0);
}

std::uint32_t GUI_PlanetName::OutlineColour(int alpha, bool playerWorld)
{
    return playerWorld ? Argb(alpha / 2, 16, 132, 16) : Argb(alpha / 2, 132, 16, 16);
}

void GUI_PlanetName::Draw()
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr || world == nullptr)
        return;
    mapX = GUI_CampaignMap::WorldMapX(*world);
    mapY = GUI_CampaignMap::WorldMapY(*world);
    const float cx = GUI_CampaignMap::MapToScreenX(mapX);
    const float cy = GUI_CampaignMap::MapToScreenY(mapY);
    const GUI_Encounter* window = GUI_Encounter::WindowOf(world);
    // A world without a window counts as active, so its name keeps full strength.
    const int alpha = Alpha(map->zoom, window == nullptr || window->active);
    if (alpha <= 0)
        return;
    const bool playerWorld = world->territory == TERRITORY_PLAYER;
    textColour = TextColour(alpha, playerWorld);
    fillColour = FillColour(alpha, playerWorld);
    outlineColour = OutlineColour(alpha, playerWorld);
    LibTextRenderer& renderer = GetTextRenderer();
    // The extra 8 pixels become a margin of 4 on either side. A text 60 wide gives 68: it starts
    // 34 left of the centre and the box 38 left, ending 30 right of it, 4 past the text.
    const int labelWidth = renderer.GetTextWidth(text) + 8;
    SetRect(cx - static_cast<float>(labelWidth / 2), cy - 12.0f,
            cx - static_cast<float>(labelWidth / 2) + static_cast<float>(labelWidth), cy + 10.0f);
    const float x = cx - static_cast<float>(labelWidth / 2);
    const float y = cy - 12.0f;
    renderer.DrawText(LibTextRenderer::AlignLeft, text, x, y, textColour);
    // The box is whole pixels, from 8 above the world's point to 10 below it before the fractions
    // are dropped.
    box = GRect{static_cast<int>(x - 4.0f), static_cast<int>(y + 4.0f),
                static_cast<int>(x - 4.0f + static_cast<float>(labelWidth)),
                static_cast<int>(y + 22.0f)};
    GetD3DEngine().DrawFilledRect(fillColour, box);
    GetD3DEngine().DrawRect(outlineColour, box);
}
