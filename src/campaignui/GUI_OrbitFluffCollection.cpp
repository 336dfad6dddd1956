/*
 * Spreads decorative satellites around a world and draws them while the map is zoomed in on it.
 * The constructor builds them once from the world's facility count, and Draw reuses them.
 */
#include "campaignui/GUI_OrbitFluffCollection.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_DecorationRandom.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_MapZoomer.h"
#include "engine/CLoadedTexture.h"

GUI_OrbitFluffCollection::GUI_OrbitFluffCollection(GUI_Encounter* owner) : owner(owner)
{
    LoadTexture("satelite.dds", texture);
    // A missing owner or world counts as no facilities.
    BuildObjects(owner != nullptr && owner->world != nullptr
                     ? static_cast<int>(owner->world->facilities.size())
                     : 0);
}

GUI_OrbitFluffCollection::~GUI_OrbitFluffCollection() = default;

void GUI_OrbitFluffCollection::BuildObjects(int facilities)
{
    objects.clear();
    const int count = SatelliteCount(facilities);
    const float step = 360.0f / static_cast<float>(count);
    GUI_DecorationRandom& random = DecorationRandom();
    for (int i = 0; i < count; ++i)
    {
        const float r = random.Rings().Next();
        // Each object gets an equal sector and a shift within it. With four objects the step is
        // 90; r = 0 puts the first at -22.5, wrapped to 337.5, and r = 1 puts it at 22.5.
        float angle = static_cast<float>(i) * step + (r * 0.5f - 0.25f) * step;
        if (angle < 0.0f)
            angle += 360.0f;
        if (angle >= 360.0f)
            angle -= 360.0f;
        // The tag row comes from the 15-bit generator: 3·n/32768 stays below 3.
        const int row = static_cast<int>(3.0f * static_cast<float>(random.Rand15()) / 32768.0f);
        objects.push_back(
            std::make_unique<GUI_OrbitFluffObject>(angle, owner, random.Rings(), row));
    }
}

void GUI_OrbitFluffCollection::Draw()
{
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // The zoomer keeps its target window while flying out, so the satellites stay until the zoom
    // drops below kMinZoom.
    if (map == nullptr || map->zoom < kMinZoom || map->Zoomer().targetWindow != owner)
        return;
    // Bound once for all the objects, which share this texture.
    CLoadedTexture::Bind(texture);
    for (auto& object : objects)
        object->Draw(map->zoom);
}
