#pragma once
#include <memory>
#include <vector>

#include "campaignui/GUI_WormholeDot.h"
#include "engine/GOrderedRegistry.h"

class CLoadedTexture;
class SIM_CampaignEncounter;
class GUI_CampaignWormhole;

// The dots flowing along one direction of a wormhole: one dot every 3 map units, hidden inside
// the worlds' icons. Shown between zoom 2 and 10, fading out as the camera closes in; a dimmed
// link shows none. Each link owns two groups, one per direction.
class GUI_WormholeDotGroup
{
public:
    static constexpr float kSpacing = 3.0f;
    static constexpr float kMinZoom = 2.0f;
    static constexpr float kMaxZoom = 10.0f;

    GUI_WormholeDotGroup(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to,
                         GUI_CampaignWormhole* link);
    virtual ~GUI_WormholeDotGroup();
    GUI_WormholeDotGroup(const GUI_WormholeDotGroup&) = delete;
    GUI_WormholeDotGroup& operator=(const GUI_WormholeDotGroup&) = delete;

    // Every group on the map, once per frame, batched under one texture.
    static void DrawAll(CLoadedTexture*& texture);
    // The dots' alpha at that zoom: 127 at zoom 2 down to 0 at zoom 10.
    static int AlphaAt(float zoom);
    static bool Shown(float zoom) { return zoom >= kMinZoom && zoom <= kMaxZoom; }
    static const GOrderedRegistry<GUI_WormholeDotGroup>& AllGroups()
    {
        return LiveObjects<GUI_WormholeDotGroup>();
    }
    virtual void Draw(int alpha, float step);

    SIM_CampaignEncounter* from = nullptr;
    SIM_CampaignEncounter* to = nullptr;
    GUI_CampaignWormhole* link = nullptr;
    std::vector<std::unique_ptr<GUI_WormholeDot>> dots;
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;

private:
    GOrderedRegistry<GUI_WormholeDotGroup>::Link listed_{LiveObjects<GUI_WormholeDotGroup>(), this};
};

// The texture the dots use ("territory.dds"), loaded on first use and kept for the run.
CLoadedTexture*& GetWormholeDotTexture();
