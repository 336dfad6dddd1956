#pragma once
#include <memory>
#include <string>

#include "gui/GUI_OneOpen.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class GUI_OptionsSlider;

// The shipyard's squadron-size slider for fighter designs: 1 to 16 fighters.
class GUI_ShipyardQuantity : public GUI_WindowBase, public GUI_OneOpen<GUI_ShipyardQuantity>
{
public:
    GUI_ShipyardQuantity();
    ~GUI_ShipyardQuantity() override;

    void Draw() override;
    void Update() override;

    // The count a slider value stands for: 1 + trunc(15 x value).
    static int CountFor(float value);
    // Moves the slider and takes its count (no refreshes).
    void SetValue(float value);
    static void OnSliderChange(intptr_t userData);

    GUI_OptionsSlider* slider = nullptr;
    std::unique_ptr<GUI_Tooltip> tooltip;
    int count = 16;
    std::string caption;

private:
    void RefreshCaption();
};
