#pragma once
#include <string>
#include <utility>
#include <vector>

// The map chooser's picture of a campaign map: its worlds as dots (the home world green, the
// others red, as the minimap shows them) and its wormholes as lines, read from the map file
// and its world files without loading the campaign.
class GUI_CampaignMapPreview
{
public:
    struct World
    {
        int id = 0;
        float x = 0.0f; // fractions of the map
        float y = 0.0f;
        bool home = false;
        std::vector<int> links;
    };

    // Reads the map; a missing file or world file leaves those worlds out (logged).
    void Load(const std::string& mapFile);
    // Draws the map fitted into the square (left, top, size), keeping its proportions.
    void Draw(float left, float top, float size) const;
    // Where a world stands in the square, for the drawing and the tests.
    std::pair<float, float> PlaceOf(const World& world, float left, float top, float size) const;

    float mapWidth = 0.0f;
    float mapHeight = 0.0f;
    std::vector<World> worlds;
};
