/*
 * Keeps pointers to the drawn ships in one list per layer, without owning them, and draws a layer
 * on request. RenderLayer works on a copy sorted by texture and sets the two passes of the light
 * batch around the hulls, while RenderOverlays follows the list's own order. Both flush the global
 * vertex buffer around their change of blend mode, so that quads queued by others keep theirs.
 */
#include "render/GUI_ShipDrawLists.h"

#include <algorithm>

#include "battle/SIM_Ship.h"
#include "engine/D3DEngine.h"
#include "engine/FlatColourScope.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_Ship.h"
#include "render/GUI_ShipLightBatch.h"

GUI_ShipDrawLists& GetShipDrawLists()
{
    static GUI_ShipDrawLists lists;
    return lists;
}

void GUI_ShipDrawLists::Add(GUI_Ship& ship, int layer)
{
    // Layers out of range go to the nearest list: -1 to 0, 5 to 2. The render methods index
    // directly and need 0 to 2.
    lists_[static_cast<std::size_t>(std::clamp(layer, 0, 2))].push_back(&ship);
}

void GUI_ShipDrawLists::Move(GUI_Ship& ship, int oldLayer, int newLayer)
{
    // The old layer is clamped as in Add, so the ship is looked for in the list that Add chose.
    std::erase(lists_[static_cast<std::size_t>(std::clamp(oldLayer, 0, 2))], &ship);
    Add(ship, newLayer);
}

void GUI_ShipDrawLists::Remove(GUI_Ship& ship)
{
    for (auto& list : lists_)
    {
        std::erase(list, &ship);
    }
}

void GUI_ShipDrawLists::Clear()
{
    for (auto& list : lists_)
    {
        list.clear();
    }
}

void GUI_ShipDrawLists::RenderLayer(int layer)
{
    const std::vector<GUI_Ship*>& list = lists_[static_cast<std::size_t>(layer)];
    sorted_.assign(list.begin(), list.end());
    // The stable sort keeps ships of one texture in list order, so their overlap does not change
    // between frames.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const GUI_Ship* a, const GUI_Ship* b)
                     { return a->HullSprite().texture < b->HullSprite().texture; });
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 0;
    // The lights and trails of all the layer's ships go in a few draws: those under the
    // hulls before the first hull, those over them after the last.
    GUI_ShipLightBatch& lights = GetShipLightBatch();
    // Gathering has to start before the first DrawUnderHull, because Begin empties the lists.
    lights.Begin();
    for (GUI_Ship* ship : sorted_)
    {
        ship->DrawUnderHull();
    }
    lights.DrawUnderHulls();
    for (GUI_Ship* ship : sorted_)
    {
        ship->Draw();
    }
    // The hulls go out before the lights that lie on them. DrawOverHulls flushes nothing when no
    // light was gathered, so this also sends them before the blend mode is put back.
    batch.Flush();
    lights.DrawOverHulls();
    batch.blendMode = oldBlend;
}

void GUI_ShipDrawLists::RenderOverlays(int layer)
{
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 0;
    {
        FlatColourScope flat;
        for (GUI_Ship* ship : lists_[static_cast<std::size_t>(layer)])
        {
            ship->DrawOverlay();
        }
        // Flushed inside the braces, while the flat colour scope is still in force.
        batch.Flush();
    }
    batch.blendMode = oldBlend;
}
