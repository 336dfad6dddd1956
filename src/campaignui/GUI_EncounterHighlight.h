#pragma once
#include <cstdint>
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_Encounter;

// The warp warning under a world while a fleet icon is dragged: no ship or not every ship of
// the fleet can travel there.
class GUI_EncounterHighlight : public GUI_WindowBase
{
public:
    enum class Warning
    {
        Off,      // no fleet dragged, or the world is out of its reach
        AllShips, // every ship can travel there: nothing to warn of
        NoShips,
        SomeShips,
    };

    explicit GUI_EncounterHighlight(GUI_Encounter* owner);

    void Draw() override;
    bool OnClick(float x, float y) override { return false; }
    // The box for a warning centred on (cx, cy), its width fixed by the first warning drawn.
    GUIRect BoxAt(float cx, float cy) const;

    GUI_Encounter* owner = nullptr;
    Warning state = Warning::Off;
    std::string noShipsText;
    std::string someShipsText;
    uint32_t fillColour = 0;
    float boxWidth = -1.0f;
};
