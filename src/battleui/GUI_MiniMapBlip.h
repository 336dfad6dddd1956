#pragma once
#include <array>
#include <cstdint>

#include "engine/GVertex.h"

class SIM_Ship;

// One ship's dot on the minimap: its size and colour by side and class, its place refreshed
// when its update group's turn comes.
class GUI_MiniMapBlip
{
public:
    GUI_MiniMapBlip(SIM_Ship& ship, bool playerShip, int group);
    void Update(float scaleX, float scaleY, float areaLeft, float areaTop);
    // The dot as an untextured quad at its place (corners in quad-batch order), so that
    // every dot of the minimap goes to the screen in one batch.
    const std::array<GVertex, 4>& Quad() const { return quad_; }

    SIM_Ship* ship = nullptr;
    int group = 0;
    float x = 0.0f;
    float y = 0.0f;
    float halfSize = 1.0f;
    std::uint32_t colour = 0xE1FFFFFFu;
    bool visible = false;
    float mapWidth = 0.0f;
    float mapHeight = 0.0f;

private:
    void PlaceQuad();

    std::array<GVertex, 4> quad_{};
};
