#pragma once
#include <array>
#include <vector>

class GUI_Ship;

// The drawn ships by draw layer: 0 beneath the larger ships, 1 the cruisers and frigates,
// 2 above them. A ship is in the list of its current layer from the end of its set-up until
// it is deleted.
class GUI_ShipDrawLists
{
public:
    void Add(GUI_Ship& ship, int layer);
    void Move(GUI_Ship& ship, int oldLayer, int newLayer);
    void Remove(GUI_Ship& ship);
    // Draws one layer. Ships sharing a texture go in one batch: within a layer the order of
    // hulls does not matter to the picture, the number of texture switches does. The
    // layer's engine glows and trails lie under all its hulls, its lights over them.
    void RenderLayer(int layer);
    void RenderOverlays(int layer);
    void Clear();
    const std::vector<GUI_Ship*>& Layer(int layer) const
    {
        return lists_[static_cast<std::size_t>(layer)];
    }

private:
    std::array<std::vector<GUI_Ship*>, 3> lists_;
    std::vector<GUI_Ship*> sorted_;
};

GUI_ShipDrawLists& GetShipDrawLists();
