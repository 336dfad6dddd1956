#pragma once
#include <cstdint>
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_Encounter;

// The warp warning under a world while a fleet icon is dragged: no ship (state 2) or not
// every ship (state 3) of the fleet can travel there. States 0 and 1 draw nothing.
class GUI_EncounterHighlight : public GUI_WindowBase
{
public:
    explicit GUI_EncounterHighlight(GUI_Encounter* owner);

    void Draw() override;
    bool OnClick(float x, float y) override { return false; }
    // The box for a warning centred on (cx, cy), its width fixed by the first warning drawn.
    GUIRect BoxAt(float cx, float cy) const;

    GUI_Encounter* owner = nullptr;
    int state = 0;
    std::string noShipsText;
    std::string someShipsText;
    uint32_t fillColour = 0;
    float boxWidth = -1.0f;
};
