#pragma once
#include <array>
#include <vector>

#include "campaignui/GUI_WormholeFluff.h"
#include "engine/BaseSprite.h"
#include "engine/GOrderedRegistry.h"

class CLoadedTexture;
class SIM_CampaignEncounter;

// The traffic of small ships along one wormhole, both ways, between the rims of the two worlds'
// icons: one ship per 1.5 map units, at most 100. Seen only from close by (zoom 10 and above).
class GUI_WormholeFluffCollection
{
public:
    static constexpr int kMaxShips = 100;
    static constexpr float kSpacing = 1.5f;
    static constexpr float kMinZoom = 10.0f;

    GUI_WormholeFluffCollection(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to);
    virtual ~GUI_WormholeFluffCollection();
    GUI_WormholeFluffCollection(const GUI_WormholeFluffCollection&) = delete;
    GUI_WormholeFluffCollection& operator=(const GUI_WormholeFluffCollection&) = delete;

    // Every collection on the map, once per frame, batched under one texture.
    static void DrawAll(CLoadedTexture*& texture);
    static bool Shown(float zoom) { return zoom >= kMinZoom; }
    // Ships on a lane of that length (between the icon rims).
    static int ShipCount(float laneLength);
    static const GOrderedRegistry<GUI_WormholeFluffCollection>& AllCollections()
    {
        return LiveObjects<GUI_WormholeFluffCollection>();
    }

    virtual void Draw(float zoom, float dt);

    std::array<GUI_WormholeFluff, kMaxShips> ships;
    SIM_CampaignEncounter* from = nullptr;
    SIM_CampaignEncounter* to = nullptr;
    int shipCount = 0;
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    BaseSprite bounds;
    float boundsWidth = 0.0f;
    float boundsHeight = 0.0f;
    float boundsCentreX = 0.0f;
    float boundsCentreY = 0.0f;

private:
    GOrderedRegistry<GUI_WormholeFluffCollection>::Link listed_{
        LiveObjects<GUI_WormholeFluffCollection>(), this};
};

// The texture of the wormhole ships ("wormhole_ships.dds"), loaded on first use and kept.
CLoadedTexture*& GetWormholeFluffTexture();
