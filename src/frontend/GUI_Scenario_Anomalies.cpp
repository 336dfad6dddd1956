/*
 * Lists a scenario's anomaly descriptions in a centred modal box 550 pixels wide. The constructor
 * collects the texts and sizes the box to them; Draw then steps down the lines with the same wrap
 * width and the same minimum of 20 pixels a line, so the two must be changed together.
 */
#include "frontend/GUI_Scenario_Anomalies.h"

#include <algorithm>

#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "frontend/FrontendLayout.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_WindowManager.h"

GUI_Scenario_Anomalies::GUI_Scenario_Anomalies(const SIM_Scenario& scenario) : GUI_Dialog(true)
{
    for (const auto& anomaly : scenario.anomalies)
        lines.push_back(anomaly->GetDescription());
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    const auto place = [&](int dialogHeight)
    {
        PlaceElement(*this, W / 2 - 275, H / 2 - dialogHeight / 2, W / 2 + 275,
                     H / 2 - dialogHeight / 2 + dialogHeight);
        UpdateClientRect();
    };
    // A first size at one row per line, 140 for three lines. It also sets the client rect, without
    // which WrapWidth could not measure below. If one of the three wraps to 40 pixels, the second
    // size is 160.
    place(80 + 20 * static_cast<int>(lines.size()));
    // A description longer than the box wraps, and the box grows to hold every line.
    LibTextRenderer& text = GetTextRenderer();
    // Without a ready text renderer nothing can be measured, and the first size stands.
    if (text.IsInitialised())
    {
        text.SetFont("zekton16.dds", 16.0f);
        float wrapped = 0.0f;
        for (const std::string& line : lines)
            wrapped += std::max(20.0f, text.GetWrappedTextHeight(line, WrapWidth()));
        place(80 + static_cast<int>(wrapped));
    }
    SetTitle("SPATIAL_ANOMALIES_TITLE");
    MakeModal();
}

void GUI_Scenario_Anomalies::Draw()
{
    if (!visible)
        return;
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    float y = static_cast<float>(clientRect.top);
    for (const std::string& line : lines)
    {
        const float below = text.DrawWrappedText(line, static_cast<float>(clientRect.left + 10), y,
                                                 WrapWidth(), 0xFFFFFFFF);
        // The next line starts below the wrapped text, but at least 20 pixels down.
        y = std::max(y + 20.0f, below);
    }
    text.Flush();
}

float GUI_Scenario_Anomalies::WrapWidth() const
{
    return static_cast<float>(clientRect.right - clientRect.left - 20);
}

GUI_Scenario_Anomalies* OpenScenarioAnomalies(const SIM_Scenario& scenario)
{
    return GUI_Scenario_Anomalies::Reopen(scenario);
}
