#pragma once
#include "gui/GUI_WindowBase.h"

class GUI_Encounter;

// One of a world's four gauges. A stand-in that draws nothing yet.
class GUI_PlanetIndicator : public GUI_WindowBase
{
public:
    GUI_PlanetIndicator(GUI_Encounter* owner, int kind, int variant)
        : owner(owner), kind(kind), variant(variant)
    {
        swallowsClicks = false;
    }
    void Draw() override {}
    bool OnClick(float x, float y) override { return false; }
    void RefreshTooltip() {}
    void SetActive(bool flag) { active = flag; }

    GUI_Encounter* owner = nullptr;
    int kind = 0;
    int variant = 0;
    bool active = true;
};
