/*
 * Draws the player's pilot count as a filled bar with its figure on top, reading count and limit
 * from the deployment screen on each draw. Without a fleet the count is zero.
 */
#include "fleet/GUI_FleetPilotsBar.h"

#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"

GUI_FleetPilotsBar::GUI_FleetPilotsBar()
{
    caption = GetString("FLEET_DESIGN_PILOTS");
    tooltip = std::make_unique<GUI_Tooltip>(GetString("PILOTSBAR_TOOLTIP"), 30);
}

void GUI_FleetPilotsBar::Draw()
{
    const GUI_DeploymentGUI& screen = GetDeploymentGUI();
    const int pilots = screen.PlayerFleet() != nullptr ? screen.PlayerFleet()->pilots : 0;
    const int limit = screen.scenario != nullptr ? screen.scenario->pilotlimit : 0;
    // Both integers are converted before dividing, or 30 pilots of 40 would give 0 instead of
    // 0.75. A limit of zero leaves the bar empty.
    DrawFill(limit > 0 ? static_cast<float>(pilots) / static_cast<float>(limit) : 0.0f);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft,
                  FormatText("%s : %s", caption.c_str(), FormatThousands(pilots).c_str()),
                  static_cast<float>(rect.left + 10), static_cast<float>(rect.top - 2),
                  0xFFFFFFFFu);
    text.Flush();
    tooltip->Draw();
}
