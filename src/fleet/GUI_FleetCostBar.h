#pragma once
#include <string>

#include "gui/GUI_LimitBar.h"

// The fleet's cost against the scenario's cost limit.
class GUI_FleetCostBar : public GUI_LimitBar
{
public:
    GUI_FleetCostBar();
    void Draw() override;
    // "<caption> <cost with thousands separators>".
    static std::string MakeText(float cost);

    std::string caption;
};
