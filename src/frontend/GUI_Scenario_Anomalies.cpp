#include "frontend/GUI_Scenario_Anomalies.h"

#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "frontend/FrontendLayout.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_WindowManager.h"

GUI_Scenario_Anomalies* GUI_Scenario_Anomalies::instance = nullptr;

GUI_Scenario_Anomalies::GUI_Scenario_Anomalies(const SIM_Scenario& scenario) : GUI_Dialog(true)
{
    instance = this;
    for (const auto& anomaly : scenario.anomalies)
        lines.push_back(anomaly->GetDescription());
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    const int dialogHeight = 80 + 20 * static_cast<int>(lines.size());
    PlaceElement(*this, W / 2 - 275, H / 2 - dialogHeight / 2, W / 2 + 275,
                 H / 2 - dialogHeight / 2 + dialogHeight);
    UpdateClientRect();
    SetTitle("SPATIAL_ANOMALIES_TITLE");
    MakeModal();
}

GUI_Scenario_Anomalies::~GUI_Scenario_Anomalies()
{
    if (instance == this)
        instance = nullptr;
}

void GUI_Scenario_Anomalies::Draw()
{
    if (!visible)
        return;
    GUI_Dialog::Draw();
    DrawBox(GUI_BattleTextures::kDialogClient, 32, 1.0f, true, clientRect.left, clientRect.top,
            clientRect.right, clientRect.bottom);
    DrawInterlace(clientRect.left, clientRect.top, clientRect.right, clientRect.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (size_t k = 0; k < lines.size(); ++k)
        text.DrawText(LibTextRenderer::AlignLeft, lines[k],
                      static_cast<float>(clientRect.left + 10),
                      static_cast<float>(clientRect.top + 20 * static_cast<int>(k)), 0xFFFFFFFF);
    text.Flush();
}

GUI_Scenario_Anomalies* OpenScenarioAnomalies(const SIM_Scenario& scenario)
{
    if (GUI_Scenario_Anomalies::instance)
        GetWindowManager().DeleteWindow(GUI_Scenario_Anomalies::instance);
    return GetWindowManager().Open<GUI_Scenario_Anomalies>(scenario);
}
