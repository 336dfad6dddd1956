/*
 * Shows a scenario's pilot limit, fleet cost limit and anomaly descriptions in a modal dialog. The
 * constructor turns the scenario into finished strings and sizes the window for them, and Draw
 * only places those strings, so the scenario is not read again afterwards.
 */
#include "fleet/GUI_MissionSummary.h"

#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_WindowManager.h"

GUI_MissionSummary::GUI_MissionSummary(const SIM_Scenario& scenario) : GUI_Dialog(true)
{
    // Each anomaly adds one 20-pixel line, the same step Draw uses: three anomalies give a height
    // of 180.
    const float h = 120.0f + 20.0f * static_cast<float>(scenario.anomalies.size());
    SetRect(0, 0, 500, h);
    CentreOnScreen();
    UpdateClientRect();
    SetTitleText(GetString(scenario.guiname));
    pilotCaption = GetString("GUI_CHOOSESCENARIO_PILOTSLIMIT");
    pilotValue = FormatText("%d", scenario.pilotlimit);
    costCaption = GetString("GUI_CHOOSESCENARIO_FLEETCOST");
    costValue = FormatThousands(scenario.fleetcostlimit);
    // Scenario order is kept, and with no anomalies the window simply shows the two limits.
    for (const auto& anomaly : scenario.anomalies)
    {
        anomalyTexts.push_back(anomaly->GetDescription());
    }
}

void GUI_MissionSummary::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    float y = static_cast<float>(clientRect.top);
    const float captionX = static_cast<float>(clientRect.left + 10);
    const float valueX = static_cast<float>(clientRect.right - 200);
    text.DrawText(LibTextRenderer::AlignLeft, pilotCaption, captionX, y, 0xFFFFFFFFu);
    text.DrawText(LibTextRenderer::AlignRight, pilotValue, valueX, y, 0xFFFFFFFFu, 180.0f);
    y += 20;
    text.DrawText(LibTextRenderer::AlignLeft, costCaption, captionX, y, 0xFFFFFFFFu);
    text.DrawText(LibTextRenderer::AlignRight, costValue, valueX, y, 0xFFFFFFFFu, 180.0f);
    y += 20;
    for (const std::string& line : anomalyTexts)
    {
        text.DrawText(LibTextRenderer::AlignLeft, line, captionX, y, 0xFFFFFFFFu);
        y += 20;
    }
    text.Flush();
    DrawButtons();
}

void OpenMissionSummary()
{
    const SIM_Scenario* scenario = GetDeploymentGUI().scenario;
    // With no scenario in the deployment screen, nothing is opened.
    if (scenario == nullptr)
    {
        return;
    }
    GetWindowManager().Open<GUI_MissionSummary>(*scenario)->MakeModal();
}
