#pragma once
#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"

class GUI_DeploymentIcon;
class GUI_OrdersSlider;

// Sets how many fighters (1 to 16) a deployed squadron holds.
class GUI_SquadronSize : public GUI_Dialog, public GUI_OneOpen<GUI_SquadronSize>
{
public:
    explicit GUI_SquadronSize(GUI_DeploymentIcon& sized);

    void Draw() override;
    // A slider value 0..1 as a squadron size: 1 + whole part of 15 x value.
    static int QuantityForValue(float value);
    void OnSliderChanged(float value);

    GUI_DeploymentIcon* icon = nullptr;
    GUI_OrdersSlider* slider = nullptr;
    std::string countText;
    float lastValue = -1.0f;
    GUI_Interlace interlace;
};

void OpenSquadronSize(GUI_DeploymentIcon* icon);
