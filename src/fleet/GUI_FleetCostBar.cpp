/*
 * Draws the player's fleet cost as a filled bar with its figure on top. Cost and limit are read
 * from the deployment screen on each draw, so the bar keeps no copy that could go stale.
 */
#include "fleet/GUI_FleetCostBar.h"

#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/MathFunctions.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"

GUI_FleetCostBar::GUI_FleetCostBar()
{
    caption = GetString("FLEET_DESIGN_COST");
    tooltip = std::make_unique<GUI_Tooltip>(GetString("FLEETCOSTBAR_TOOLTIP"), 30);
}

std::string GUI_FleetCostBar::MakeText(float cost)
{
    // A static method cannot read the caption member, so it looks up the same key again.
    return GetString("FLEET_DESIGN_COST") + " " + FormatThousands(TruncateToInt(cost));
}

void GUI_FleetCostBar::Draw()
{
    const GUI_DeploymentGUI& screen = GetDeploymentGUI();
    const float cost = screen.PlayerFleet() != nullptr ? screen.PlayerFleet()->cost : 0.0f;
    const int limit = screen.scenario != nullptr ? screen.scenario->fleetcostlimit : 0;
    // A missing scenario or a limit of zero gives an empty bar instead of a division by zero. A
    // cost of 1500 against 1000 is passed on as 1.5.
    DrawFill(limit > 0 ? cost / static_cast<float>(limit) : 0.0f);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, MakeText(cost), static_cast<float>(rect.left + 10),
                  static_cast<float>(rect.top - 2), 0xFFFFFFFFu);
    text.Flush();
    tooltip->Draw();
}
