#pragma once
#include <array>

#include "gui/GUI_WindowBase.h"

class GUI_Achievement;
class SIM_Scenario;

// The three award badges of a skirmish, easy to hard from left to right.
class GUI_ScenarioAchievements : public GUI_WindowBase
{
public:
    explicit GUI_ScenarioAchievements(const SIM_Scenario& scenario);

    void Draw() override;

    std::array<GUI_Achievement*, 3> badges{};
};
