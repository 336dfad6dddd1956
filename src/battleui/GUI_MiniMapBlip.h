#pragma once
#include <cstdint>

class SIM_Ship;

// One ship's dot on the minimap: its size and colour by side and class, its place refreshed
// when its update group's turn comes.
class GUI_MiniMapBlip
{
public:
    GUI_MiniMapBlip(SIM_Ship& ship, bool playerShip, int group);
    void Update(float scaleX, float scaleY, float areaLeft, float areaTop);

    SIM_Ship* ship = nullptr;
    int group = 0;
    float x = 0.0f;
    float y = 0.0f;
    float halfSize = 1.0f;
    std::uint32_t colour = 0xE1FFFFFFu;
    bool visible = false;
    float mapWidth = 0.0f;
    float mapHeight = 0.0f;
};
