#pragma once
#include "gui/GUI_WindowBase.h"

class SIM_Anomaly;
class GUI_Encounter;

// An anomaly's icon beside its world's facility icons. A stand-in that draws nothing yet.
class GUI_AnomalyIcon : public GUI_WindowBase
{
public:
    GUI_AnomalyIcon(SIM_Anomaly* anomaly, GUI_Encounter* owner) : anomaly(anomaly), owner(owner)
    {
        swallowsClicks = false;
    }
    void Draw() override {}
    bool OnClick(float x, float y) override { return false; }

    bool active = true;
    SIM_Anomaly* anomaly = nullptr;
    GUI_Encounter* owner = nullptr;
};
