/*
 * Scatters random stars once and draws them each frame through the global vertex buffer, using the
 * live map's camera. One vector holds both kinds, the map's stars first and the close ones after
 * them, and Draw relies on that order to pick them by index range. DrawStar places a star, drops
 * it if it is off the screen and otherwise adds it to the batch.
 */
#include "campaignui/GUI_CampaignMapStars.h"

#include <cmath>

#include "campaign/SIM_Campaign.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_DecorationRandom.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertexBuffer.h"

GUI_CampaignMapStars::GUI_CampaignMapStars()
{
    LoadTexture("star.dds", texture);
    stars.resize(kMapStars + kCloseStars);
    for (int i = 0; i < kMapStars + kCloseStars; ++i)
    {
        // Must be set before InitStar, which chooses the star's ranges by it.
        stars[static_cast<std::size_t>(i)].close = i >= kMapStars;
        InitStar(stars[static_cast<std::size_t>(i)]);
    }
}

// Map stars get fractions that DrawStar multiplies by the map's size, while close stars get
// offsets in map units from the camera's focus. A random value of 0 gives alpha 127 and 1 gives
// 255.
void GUI_CampaignMapStars::InitStar(Star& star)
{
    GRandomRings& random = DecorationRandom().Rings();
    if (!star.close)
    {
        star.scale = random.RangeB(0.25f, 2.0f);
        star.x = random.NextB();
        star.y = random.NextB();
    }
    else
    {
        star.scale = random.RangeB(0.1f, 0.25f);
        star.x = random.RangeB(-32.0f, 32.0f);
        star.y = random.RangeB(-32.0f, 32.0f);
    }
    star.alpha = static_cast<int>((0.5f + 0.5f * random.Next()) * 255.0f);
    star.sprite.SetColor(star.alpha, 255, 255, 255);
}

bool GUI_CampaignMapStars::DrawStar(Star& star, float zoom, bool dragging)
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr || map->campaign == nullptr)
        return false;
    // Stars grow with the zoom: a scale of 2 at zoom 3 gives 6 pixels.
    star.sprite.width = star.sprite.height = zoom * star.scale;
    const float mapX = star.close ? map->focusX + star.x : star.x * map->campaign->mapSizeX;
    const float mapY = star.close ? map->focusY + star.y : star.y * map->campaign->mapSizeY;
    star.sprite.SetPosition(GUI_CampaignMap::MapToScreenX(mapX),
                            GUI_CampaignMap::MapToScreenY(mapY));
    if (!star.sprite.IsOnScreen())
        return false;
    // Computed afresh from the stored alpha, so dimming never adds up: 200 is drawn as 50 during a
    // drag and as 200 again afterwards.
    star.sprite.SetColor(DrawnAlpha(star.alpha, dragging), 255, 255, 255);
    GVertexBuffer& batch = GlobalVertexBuffer();
    // A star needs four vertices, so a nearly full buffer is sent off first.
    if (batch.FreeVertices() < 4)
        batch.Flush();
    batch.AddVertices(star.sprite.vertices.data(), 4);
    return true;
}

void GUI_CampaignMapStars::Draw()
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr)
        return;
    const float zoom = map->zoom;
    const bool dragging = map->fleetDragged;
    GVertexBuffer& batch = GlobalVertexBuffer();
    drawnLastFrame = 0;
    batch.SwitchBatchTexture(texture);
    for (int i = 0; i < kMapStars; ++i)
        drawnLastFrame += DrawStar(stars[static_cast<std::size_t>(i)], zoom, dragging) ? 1 : 0;
    // Has to come before the early return, or the map stars would stay in the buffer when no close
    // stars follow.
    batch.Flush();
    if (!CloseStarsShown(zoom))
        return;
    batch.SetBatchTexture(&texture);
    for (int i = kMapStars; i < kMapStars + kCloseStars; ++i)
        drawnLastFrame += DrawStar(stars[static_cast<std::size_t>(i)], zoom, dragging) ? 1 : 0;
    batch.Flush();
}
