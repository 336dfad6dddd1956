/*
 * Turns one ship into a dot on the minimap. The constructor settles the dot's size, colour and the
 * bounds of the battle map once; Update later converts the ship's map position to screen pixels
 * and rebuilds the quad. The ship is held by plain pointer, so it must be alive at each Update.
 */
#include "battleui/GUI_MiniMapBlip.h"

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "render/GUI_Map.h"

GUI_MiniMapBlip::GUI_MiniMapBlip(SIM_Ship& shownShip, bool playerShip, int updateGroup)
    : ship(&shownShip), group(updateGroup)
{
    // A ship without a design or hull counts as a cruiser and gets the larger dot.
    SIM_ShipClass shipClass = SIM_ShipClass::CRUISER;
    if (ship->design != nullptr && ship->design->hull != nullptr)
    {
        shipClass = ship->design->hull->shipClass;
    }
    halfSize = shipClass == SIM_ShipClass::CRUISER ? 2.0f : 1.0f;
    const std::uint32_t alpha = shipClass == SIM_ShipClass::FIGHTER ? 0xA0000000u : 0xE1000000u;
    colour = alpha | (playerShip ? 0x00FFFFFFu : 0x0080D9FFu);
    mapWidth = GetBattleMap().mapWidth;
    mapHeight = GetBattleMap().mapHeight;
}

void GUI_MiniMapBlip::Update(float scaleX, float scaleY, float areaLeft, float areaTop)
{
    // The border itself still counts as on the map. Beyond it the place and quad keep their old
    // values, so they are current only while visible is true.
    visible = !(ship->x < 0.0f || ship->y < 0.0f || ship->x > mapWidth || ship->y > mapHeight);
    if (visible)
    {
        x = ship->x * scaleX + areaLeft;
        y = ship->y * scaleY + areaTop;
        PlaceQuad();
    }
}

void GUI_MiniMapBlip::PlaceQuad()
{
    // Whole pixels, as a filled rectangle of the screen would cover them.
    const int h = static_cast<int>(halfSize);
    // With x = 50.7 and halfSize 2 the edges are 47.5 and 51.5, which enclose pixels 48 to 51.
    const float left = static_cast<float>(static_cast<int>(x) - h) - 0.5f;
    const float top = static_cast<float>(static_cast<int>(y) - h) - 0.5f;
    const float right = static_cast<float>(static_cast<int>(x) + h) - 0.5f;
    const float bottom = static_cast<float>(static_cast<int>(y) + h) - 0.5f;
    quad_ = {GVertex{left, top, 0.0f, 1.0f, colour, 0.0f, 0.0f},
             GVertex{right, top, 0.0f, 1.0f, colour, 1.0f, 0.0f},
             GVertex{left, bottom, 0.0f, 1.0f, colour, 0.0f, 1.0f},
             GVertex{right, bottom, 0.0f, 1.0f, colour, 1.0f, 1.0f}};
}
