/*
 * Draws a small picture of the campaign map in the screen's bottom left corner, with a dot for
 * each world and a rectangle for the part the camera sees. The constructor works out the window's
 * size, the inner area, the dots and the view rectangle from the live star map, so that map has to
 * exist first. Draw paints these stored values, and a later change of camera or territory shows
 * only once they are set anew.
 */
#include "campaignui/GUI_CampaignMinimap.h"

#include <algorithm>

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_CampaignMap.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/ScreenSize.h"
#include "engine/SpriteFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_WindowManager.h"

// Half the screen less 320 pixels, at most 216. A width of 1024 gives 192, and from 1072 upwards
// the limit holds.
int GUI_CampaignMinimap::WidthForScreen(int screenWidth)
{
    return std::min(216, screenWidth / 2 - 320);
}

GUI_CampaignMinimap::GUI_CampaignMinimap()
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    const SIM_Campaign* campaign = map != nullptr ? map->campaign : nullptr;
    VLT_ASSERT(campaign != nullptr);
    const ScreenSizeInfo screen = ScreenSize();
    // The fallback width of 1 keeps the divisions by mw below valid when there is no campaign or
    // its map has no width.
    const float mw = campaign != nullptr && campaign->mapSizeX > 0.0f ? campaign->mapSizeX : 1.0f;
    const float mh = campaign != nullptr ? campaign->mapSizeY : 0.0f;
    const int w = WidthForScreen(screen.width);
    // Keeps the map's proportions: a 200 by 100 map at width 216 gives a height of 108.
    const int h = static_cast<int>(static_cast<float>(w) * mh / mw);
    SetRect(0.0f, static_cast<float>(screen.height - h), static_cast<float>(w),
            static_cast<float>(screen.height));
    // Needs the rectangle set above, and the dots and the view rectangle below are both placed
    // inside this area.
    inner = {rect.left + 8, rect.top + 8, rect.right - 8, rect.bottom - 8};
    background.SetTexture("box_background.jpg");
    BuildWorldDots();
    if (map != nullptr)
    {
        const float innerW = static_cast<float>(inner.right - inner.left);
        const float innerH = static_cast<float>(inner.bottom - inner.top);
        // These factors turn map units into inner pixels. With an inner width of 200 and a map 200
        // wide the factor is 1, so a view starting at 50 is drawn from 8 + 50 = 58.
        const float sx = innerW / mw;
        const float sy = mh > 0.0f ? innerH / mh : 0.0f;
        const CampaignMapRect v = map->CurrentView();
        view = {static_cast<int>(static_cast<float>(inner.left) + v.left * sx),
                static_cast<int>(static_cast<float>(inner.top) + v.top * sy),
                static_cast<int>(static_cast<float>(inner.left) + v.right * sx),
                static_cast<int>(static_cast<float>(inner.top) + v.bottom * sy)};
    }
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
}

GUI_CampaignMinimap::~GUI_CampaignMinimap() = default;

GUI_CampaignMinimap* GUI_CampaignMinimap::Open()
{
    return GUI_CampaignMinimap::Reopen();
}

// Starts from an empty list, so a repeated call replaces the dots instead of doubling them. World
// positions are fractions of the map and need only the inner size, not the map's.
void GUI_CampaignMinimap::BuildWorldDots()
{
    dots.clear();
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr || map->campaign == nullptr)
        return;
    const float innerW = static_cast<float>(inner.right - inner.left);
    const float innerH = static_cast<float>(inner.bottom - inner.top);
    // The dots scale with the window: a width of 216 gives 4.32 pixels.
    const float side = static_cast<float>(width) / 50.0f;
    for (const SIM_CampaignEncounter* world : map->campaign->Worlds())
    {
        BaseSprite dot;
        dot.width = side;
        dot.height = side;
        dot.SetPosition(static_cast<float>(inner.left) + world->mapPositionX * innerW,
                        static_cast<float>(inner.top) + world->mapPositionY * innerH);
        // There are just two colours: green for the player's worlds and red for every other
        // territory.
        if (world->territory == TERRITORY_PLAYER)
            dot.SetColor(255, 100, 255, 100);
        else
            dot.SetColor(255, 255, 100, 100);
        dots.push_back(dot);
    }
}

void GUI_CampaignMinimap::Draw()
{
    background.width = static_cast<float>(width);
    background.height = static_cast<float>(height);
    // Takes a part of the texture in proportion to the window, about 0.21 of its width for 216
    // pixels, instead of squeezing the whole image in.
    background.SetTextureCoords(0.0f, 0.0f, static_cast<float>(width) / 1024.0f,
                                static_cast<float>(height) / 1024.0f);
    background.SetColor(255, 255, 255, 255);
    background.SetPosition(GetCentreX(), GetCentreY());
    background.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(0xFF000000, GRect{inner.left, inner.top, inner.right, inner.bottom});
    DrawBox(GUI_BattleTextures::kDialogClient, 32, 0.5f, true, inner.left, inner.top, inner.right,
            inner.bottom);
    engine.SetTexture(nullptr);
    // The pointers lead into dots, so that vector must not change until the list is drawn.
    std::vector<BaseSprite*> batch;
    for (BaseSprite& dot : dots)
        batch.push_back(&dot);
    DrawSpriteList(batch);
    // Drawn last and mostly transparent, so the dots inside the camera's view still show through.
    engine.DrawFilledRect(0x40FFFFFF, GRect{view.left, view.top, view.right, view.bottom});
    engine.DrawRect(0xC8FFFFFF, GRect{view.left, view.top, view.right, view.bottom});
}
