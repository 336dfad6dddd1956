#pragma once
#include <string>

#include "engine/GOrderedRegistry.h"
#include "engine/GUI_BaseElement.h"

class SIM_Ship;

// The name of a ship in a small box over it, shown in the frames in which the mouse is near
// the ship: its drawn ship places the label, and the battle frame draws every placed label
// once and hides it again. One per drawn ship, which owns it; every live label is listed
// class-wide for that drawing pass.
class GUI_ShipNameOverlay : public GUI_BaseElement
{
public:
    static constexpr int kPadding = 36;
    static constexpr int kHeight = 22;

    explicit GUI_ShipNameOverlay(SIM_Ship& ship);
    ~GUI_ShipNameOverlay() override;

    bool OnClick(float x, float y) override { return false; }
    // The box and the name, then hidden until placed again.
    void Draw() override;
    // Centres the label on the screen point and shows it this frame.
    void SetScreenPosition(float x, float y);

    static const GOrderedRegistry<GUI_ShipNameOverlay>& All();

    SIM_Ship& ship;
    bool show = false;

private:
    void Measure();

    std::string measuredName_;
    GOrderedRegistry<GUI_ShipNameOverlay>::Link link_;
};

// The battle frame's pass over every label placed this frame.
void DrawShipNameOverlays();
