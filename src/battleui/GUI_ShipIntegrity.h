#pragma once
#include <array>
#include <string>

#include "gui/GUI_WindowBase.h"

class SIM_Ship;

// The ship details' bars of what is left of the ship's shields, armour and hull.
class GUI_ShipIntegrity : public GUI_WindowBase
{
public:
    void SetShip(const SIM_Ship& ship);
    void Draw() override;

    const SIM_Ship* ship = nullptr;
    // Shields, armour, hull.
    std::array<float, 3> fractions{};
    std::array<std::string, 3> values;
};
