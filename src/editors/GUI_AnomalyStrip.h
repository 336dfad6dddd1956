#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class SIM_Anomaly;

// One anomaly of the scenario in the anomaly panel: its description and a remove button. A
// row is as tall as its wrapped description needs, and never less than 40 pixels: a multiplier's
// description takes three lines, and in a 40-pixel row the third would run over the next row.
class GUI_AnomalyStrip : public GUI_WindowBase
{
public:
    static constexpr int kMinHeight = 40;

    explicit GUI_AnomalyStrip(SIM_Anomaly* anomaly);
    void Draw() override;

    // The width the description wraps to in a row of that width: from 10 pixels inside the
    // row to 10 pixels short of the remove button.
    static float TextWidth(int rowWidth);
    // The height a row of that width needs for the description, in the panel's font.
    static int HeightFor(const std::string& description, int rowWidth);

    std::string description;
    SIM_Anomaly* anomaly = nullptr; // the scenario's record
    GUI_ButtonText* deleteButton = nullptr;
};
