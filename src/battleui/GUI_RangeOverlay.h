#pragma once
#include "battle/SIM_Ship.h"
#include "engine/CTexturedSprite.h"

class SIM_Battle;
class SIM_ShipModule;

// The range rings of one weapon drawn over the map: a ring of markers at its longest range,
// a red one at its shortest when it has one, and cross lines through its centre. One record
// (GetRangeOverlay()); the module is kept by ship and place, so a ship that dies takes its
// rings with it.
class GUI_RangeOverlay
{
public:
    void SetModule(SIM_ShipModule* module);
    SIM_ShipModule* GetModule(SIM_Battle& battle) const;
    bool Shows(const SIM_ShipModule* module) const;
    void Draw(SIM_Battle& battle);
    // Markers of a ring of that radius in screen pixels: one per 16 px of circumference,
    // and always at least one.
    static int MarkerCount(float radius);

    SIM_Ship::Handle ship{};
    int moduleIndex = -1;
    CTexturedSprite marker;

private:
    void Ring(float cx, float cy, float radius, std::uint32_t colour);
};

GUI_RangeOverlay& GetRangeOverlay();
