/*
 * Reads a map file and the world files it lists into simple records, then draws them as lines and
 * dots. Load fills the map size and the worlds, and Draw sends every line end and dot through
 * PlaceOf, so that they meet. Draw uses only what the last Load left behind.
 */
#include "campaignui/GUI_CampaignMapPreview.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GIniSection.h"
#include "engine/GRect.h"
#include "engine/GTokenizer.h"

namespace
{
constexpr uint32_t kHomeColour = 0xFF64FF64u;
constexpr uint32_t kWorldColour = 0xFFFF6464u;
constexpr uint32_t kLinkColour = 0xC0508CC8u;
// Half a dot's side in pixels: a world at 110 is drawn from 107 to 113.
constexpr int kDot = 3;
} // namespace

void GUI_CampaignMapPreview::Load(const std::string& mapFile)
{
    // Cleared before anything can fail, so an unreadable map shows no worlds instead of those of
    // the map before.
    worlds.clear();
    GIniSection config;
    if (!config.Load(mapFile, "config"))
    {
        VLT_WARNING("The map chooser could not read " + mapFile);
        return;
    }
    mapWidth = config.GetFloat("MapSizeX", 0.0f);
    mapHeight = config.GetFloat("MapSizeY", 0.0f);
    const int home = config.GetInt("Homeworld");
    GIniSection encounters;
    encounters.Load(mapFile, "encounters");
    for (const GIniSection::Pair& pair : encounters.Pairs())
    {
        GIniSection world;
        // An unreadable world is skipped and the rest still load. Links that lead to it stay in
        // the other worlds' lists, and Draw passes over them.
        if (pair.value.empty() || !FileExists(pair.value) || !world.Load(pair.value, "config"))
        {
            VLT_WARNING("The map chooser could not read world " + pair.value + " of " + mapFile);
            continue;
        }
        World entry;
        entry.id = world.GetInt("EncounterID");
        entry.x = world.GetFloat("MapPosition.X", 0.0f);
        entry.y = world.GetFloat("MapPosition.Y", 0.0f);
        entry.home = entry.id == home;
        GTokenizer links;
        links.Init(world.GetString("wormholes"));
        while (!links.AtEnd())
            entry.links.push_back(links.NextInt());
        worlds.push_back(std::move(entry));
    }
}

std::pair<float, float> GUI_CampaignMapPreview::PlaceOf(const World& world, float left, float top,
                                                        float size) const
{
    // Without a usable size every world lands in the centre, which also avoids a division by zero
    // below.
    if (mapWidth <= 0.0f || mapHeight <= 0.0f)
        return {left + size / 2.0f, top + size / 2.0f};
    // The longer side fills the square; the shorter one is centred in it.
    const float scale = size / std::max(mapWidth, mapHeight);
    // A 200 by 100 map in a 220 square at 0, 0 has scale 1.1, so it measures 220 by 110 and starts
    // at y 55. A world at 0.5, 0.5 then lands on 110, 110.
    const float width = mapWidth * scale;
    const float height = mapHeight * scale;
    const float x0 = left + (size - width) / 2.0f;
    const float y0 = top + (size - height) / 2.0f;
    return {x0 + world.x * width, y0 + world.y * height};
}

void GUI_CampaignMapPreview::Draw(float left, float top, float size) const
{
    D3DEngine& engine = GetD3DEngine();
    engine.SetTexture(nullptr);
    for (const World& world : worlds)
    {
        const auto [x, y] = PlaceOf(world, left, top, size);
        for (int other : world.links)
        {
            // Each link once, from its lower id.
            if (other <= world.id)
                continue;
            // Finds the link's far end. An id with no loaded world draws no line.
            const auto to = std::find_if(worlds.begin(), worlds.end(),
                                         [&](const World& w) { return w.id == other; });
            if (to == worlds.end())
                continue;
            const auto [x2, y2] = PlaceOf(*to, left, top, size);
            engine.DrawLine(kLinkColour, x, y, x2, y2);
        }
    }
    // A second pass, so that the dots lie on top of all the lines.
    for (const World& world : worlds)
    {
        const auto [x, y] = PlaceOf(world, left, top, size);
        const int cx = static_cast<int>(x);
        const int cy = static_cast<int>(y);
        engine.DrawFilledRect(world.home ? kHomeColour : kWorldColour,
                              GRect{cx - kDot, cy - kDot, cx + kDot, cy + kDot});
    }
}
