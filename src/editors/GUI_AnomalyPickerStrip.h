#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_OptionsSlider;
class SIM_Anomaly;

// One anomaly kind the picker offers: its name, an add button and, for a kind with an
// amount, a slider with its percentage.
class GUI_AnomalyPickerStrip : public GUI_WindowBase
{
public:
    explicit GUI_AnomalyPickerStrip(SIM_Anomaly* prototype);
    void Draw() override;
    void UpdatePercent();
    // The add button: the anomaly goes into the editor and the picker closes.
    void Pick();

    std::string name;
    std::string percent;
    SIM_Anomaly* prototype = nullptr; // owned by the picker
    GUI_ButtonText* addButton = nullptr;
    GUI_OptionsSlider* slider = nullptr;
};
