#pragma once
#include <memory>
#include <string>

#include "data/SIM_ScenarioDifficulty.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;
class SIM_Scenario;

// One award badge of a scenario: bronze, silver or gold once the scenario was beaten at
// that difficulty, with the best honour in its tooltip; an empty badge until then.
class GUI_Achievement : public GUI_WindowBase
{
public:
    GUI_Achievement(const SIM_Scenario& scenario, SIM_ScenarioDifficulty difficulty);
    ~GUI_Achievement() override;

    void Draw() override;

    CTexturedSprite badge;
    std::string badgeTexture = "achieve_empty.dds";
    std::string label;
    std::unique_ptr<GUI_Tooltip> tooltip;
};
