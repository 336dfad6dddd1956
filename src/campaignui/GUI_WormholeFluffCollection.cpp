#include "campaignui/GUI_WormholeFluffCollection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_DecorationRandom.h"
#include "engine/CLoadedTexture.h"
#include "engine/CTextureLoadedOnce.h"
#include "engine/ErrorFunctions.h"
#include "engine/GVertexBuffer.h"
#include "engine/MathFunctions.h"

namespace
{
constexpr const char* kFluffSource = "GUI_WormholeFluffCollection";
}

CLoadedTexture*& GetWormholeFluffTexture()
{
    static CTextureLoadedOnce texture("wormhole_ships.dds");
    return texture.Get();
}

int GUI_WormholeFluffCollection::ShipCount(float laneLength)
{
    return std::clamp(static_cast<int>(laneLength / kSpacing), 0, kMaxShips);
}

GUI_WormholeFluffCollection::GUI_WormholeFluffCollection(SIM_CampaignEncounter* from,
                                                         SIM_CampaignEncounter* to)
    : from(from), to(to)
{
    ReportAssertFailure(from != nullptr && to != nullptr, kFluffSource, 40);
    if (from == nullptr || to == nullptr)
        return;
    startX = GUI_CampaignMap::WorldMapX(*from);
    startY = GUI_CampaignMap::WorldMapY(*from);
    endX = GUI_CampaignMap::WorldMapX(*to);
    endY = GUI_CampaignMap::WorldMapY(*to);
    const float theta = GetAngleBetween(startX, startY, endX, endY);
    const float radians = theta * std::numbers::pi_v<float> / 180.0f;
    const float ux = std::sin(radians);
    const float uy = -std::cos(radians);
    // The lane runs between the icons' rims.
    startX += from->mapIconSize / 2.0f * ux;
    startY += from->mapIconSize / 2.0f * uy;
    endX -= to->mapIconSize / 2.0f * ux;
    endY -= to->mapIconSize / 2.0f * uy;
    boundsWidth = std::fabs(endX - startX);
    boundsHeight = std::fabs(endY - startY);
    boundsCentreX = (startX + endX) / 2.0f;
    boundsCentreY = (startY + endY) / 2.0f;
    const float length = std::hypot(endX - startX, endY - startY);
    shipCount = ShipCount(length);
    GRandomRings& random = DecorationRandom().Rings();
    for (int i = 0; i < shipCount; ++i)
    {
        const float n = static_cast<float>(shipCount);
        const float r = random.NextB();
        const float progress = length * static_cast<float>(i) / n + (r * 0.4f - 0.2f) * length / n;
        ships[static_cast<std::size_t>(i)].Init(i % 2 == 1, progress, startX, startY, endX, endY,
                                                theta, length, random);
    }
}

GUI_WormholeFluffCollection::~GUI_WormholeFluffCollection() = default;

void GUI_WormholeFluffCollection::DrawAll(CLoadedTexture*& texture)
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr || !Shown(map->zoom))
        return;
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.SwitchBatchTexture(texture);
    const float dt = std::min(map->FrameMilliseconds(), 30.0f);
    for (GUI_WormholeFluffCollection* collection : AllCollections())
        collection->Draw(map->zoom, dt);
    batch.Flush();
}

void GUI_WormholeFluffCollection::Draw(float zoom, float dt)
{
    bounds.width = boundsWidth * zoom;
    bounds.height = boundsHeight * zoom;
    bounds.SetPosition(GUI_CampaignMap::MapToScreenX(boundsCentreX),
                       GUI_CampaignMap::MapToScreenY(boundsCentreY));
    if (!bounds.IsOnScreen())
        return;
    for (int i = 0; i < shipCount; ++i)
        ships[static_cast<std::size_t>(i)].Draw(zoom, dt);
}
