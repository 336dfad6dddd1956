/*
 * Draws the range rings of one chosen ship module over the battle map. SetModule stores a ship
 * handle and an index into the ship's module list, not a pointer. On every Draw, GetModule turns
 * the pair back into a module, and yields null once the ship is gone or out of play. Draw then
 * converts the module's position and ranges to screen pixels, and Ring spreads the markers.
 */
#include "battleui/GUI_RangeOverlay.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_ShipModule.h"
#include "engine/D3DEngine.h"
#include "render/GUI_Map.h"

GUI_RangeOverlay& GetRangeOverlay()
{
    static GUI_RangeOverlay overlay;
    return overlay;
}

// The old choice is cleared first, so null, a module without a ship, or one missing from its
// ship's list leaves the overlay showing nothing.
void GUI_RangeOverlay::SetModule(SIM_ShipModule* module)
{
    ship = {};
    moduleIndex = -1;
    if (module == nullptr || module->ship == nullptr)
    {
        return;
    }
    const auto& modules = module->ship->modules;
    for (std::size_t i = 0; i < modules.size(); ++i)
    {
        if (modules[i].get() == module)
        {
            ship = module->ship->GetHandle();
            moduleIndex = static_cast<int>(i);
        }
    }
}

SIM_ShipModule* GUI_RangeOverlay::GetModule(SIM_Battle& battle) const
{
    if (moduleIndex < 0)
    {
        return nullptr;
    }
    SIM_Ship* owner = battle.GetShip(ship);
    if (owner == nullptr || owner->outOfPlay ||
        static_cast<std::size_t>(moduleIndex) >= owner->modules.size())
    {
        return nullptr;
    }
    return owner->modules[static_cast<std::size_t>(moduleIndex)].get();
}

// Needs no battle: it checks that the module still sits at the stored place of the stored ship.
bool GUI_RangeOverlay::Shows(const SIM_ShipModule* module) const
{
    return module != nullptr && moduleIndex >= 0 && module->ship != nullptr &&
           module->ship->GetHandle() == ship &&
           static_cast<std::size_t>(moduleIndex) < module->ship->modules.size() &&
           module->ship->modules[static_cast<std::size_t>(moduleIndex)].get() == module;
}

int GUI_RangeOverlay::MarkerCount(float radius)
{
    // Radius 100 gives 628.3 * 0.0625 = 39.27, cut to 39. Radius 0 gives 0, raised to 1 so that
    // Ring never divides by zero.
    const int n = static_cast<int>(radius * 2.0f * 3.14159265f * 0.0625f);
    return std::max(n, 1);
}

void GUI_RangeOverlay::Ring(float cx, float cy, float radius, std::uint32_t colour)
{
    const int n = MarkerCount(radius);
    const float step = 360.0f / static_cast<float>(n);
    marker.SetColor(static_cast<int>(colour >> 24), static_cast<int>((colour >> 16) & 0xFF),
                    static_cast<int>((colour >> 8) & 0xFF), static_cast<int>(colour & 0xFF));
    for (int i = 0; i < n; ++i)
    {
        // Angle 0 points up and grows clockwise, because screen y runs downwards: at 90 degrees
        // the marker sits at cx + radius, cy.
        const float theta = static_cast<float>(i) * step;
        const float radians = theta * 3.14159265f / 180.0f;
        marker.angle = radians;
        marker.SetPositionSinCos(cx + radius * std::sin(radians), cy - radius * std::cos(radians),
                                 std::sin(radians), std::cos(radians));
        if (marker.IsOnScreen())
        {
            marker.Draw();
        }
    }
}

void GUI_RangeOverlay::Draw(SIM_Battle& battle)
{
    SIM_ShipModule* module = GetModule(battle);
    if (module == nullptr)
    {
        return;
    }
    // Looked up every frame: the record outlives device resets.
    marker.SetTexture("range_marker.dds");
    marker.width = 8.0f;
    marker.height = 8.0f;
    const GUI_Map& map = GetBattleMap();
    float wx = 0.0f;
    float wy = 0.0f;
    module->GetWorldPosition(wx, wy);
    const float cx = map.ToScreenX(wx);
    const float cy = map.ToScreenY(wy);
    // Multiplying by the zoom turns world ranges into pixels, so the rings scale with the map.
    const float rMax = module->GetConfigValue("max_range") * map.zoom;
    const float rMin = module->GetConfigValue("min_range") * map.zoom;
    D3DEngine& engine = GetD3DEngine();
    engine.DrawLine(0x80FFFFFFu, cx - rMax, cy, cx + rMax, cy);
    engine.DrawLine(0x80FFFFFFu, cx, cy - rMax, cx, cy + rMax);
    Ring(cx, cy, rMax, 0xFFFFFFFFu);
    if (rMin > 0.0f)
    {
        Ring(cx, cy, rMin, 0xFFFF4040u);
    }
}
