#pragma once
#include <string>

#include "gui/GUI_LimitBar.h"

// The fleet's pilots against the scenario's pilot limit.
class GUI_FleetPilotsBar : public GUI_LimitBar
{
public:
    GUI_FleetPilotsBar();
    void Draw() override;

    std::string caption;
};
