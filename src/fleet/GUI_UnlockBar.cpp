/*
 * Shows how much of the scenario's cost limit the player's fleet leaves unspent, beside a lock
 * icon. Draw works the figure out afresh from the deployment screen each time, so nothing has to
 * notify the bar when the fleet changes.
 */
#include "fleet/GUI_UnlockBar.h"

#include <algorithm>

#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "engine/LibTextRenderer.h"
#include "engine/MathFunctions.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"

GUI_UnlockBar::GUI_UnlockBar()
{
    iconSprite.SetTexture("module_locked.dds");
    iconSprite.width = 20;
    iconSprite.height = 20;
    title = GetString("UNLOCKBAR_TITLE");
    SetName("UNLOCKBAR");
    tooltip = std::make_unique<GUI_Tooltip>(GetString("UNLOCKBAR_TOOLTIP"), 30);
}

std::string GUI_UnlockBar::MakeValueText(int costLimit, float fleetCost)
{
    // The cost loses its fraction before the subtraction: a limit of 20000 and a cost of 12500.7
    // leave 7500. A fleet over the limit shows 0, not a negative number.
    return FormatThousands(std::max(0, costLimit - TruncateToInt(fleetCost)));
}

void GUI_UnlockBar::Update()
{
    if (IsMouseOver(*this))
    {
        tooltip->CheckDelay();
    }
    GUI_WindowBase::Update();
}

void GUI_UnlockBar::Draw()
{
    const GUI_DeploymentGUI& screen = GetDeploymentGUI();
    // Without a scenario, or in a tutorial, neither the bar nor its tooltip is drawn.
    if (screen.scenario == nullptr || screen.scenario->GetType() == SIM_ScenarioType::TUTORIAL)
    {
        return;
    }
    // With no fleet yet, the whole limit counts as left.
    const float cost = screen.PlayerFleet() != nullptr ? screen.PlayerFleet()->cost : 0.0f;
    valueText = MakeValueText(screen.scenario->fleetcostlimit, cost);
    DrawBoxTextured("fillbar.dds", 8.0f, 1.0f, rect.left, rect.top, rect.right, rect.bottom);
    iconSprite.SetPosition(static_cast<float>(rect.right - 12), GetCentreY());
    iconSprite.Draw();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    // The value ends left of the lock icon; on a narrow bar the title gives way to it.
    const float valueRight = static_cast<float>(rect.right - 24);
    // Counts the 8 pixel margin and a 6 pixel gap: with the left edge at 100 and a title 90 wide
    // this is 204, so the title is drawn if the value starts at 204 or later.
    const float titleRight = static_cast<float>(rect.left + 8 + text.GetTextWidth(title) + 6);
    if (titleRight <= valueRight - static_cast<float>(text.GetTextWidth(valueText)))
    {
        text.DrawText(LibTextRenderer::AlignLeft, title, static_cast<float>(rect.left + 8),
                      static_cast<float>(rect.top - 2), 0xFFFFFFFFu);
    }
    // The text is right-aligned in a field 200 pixels wide, so the field starts 200 to the left of
    // where the value must end.
    text.DrawText(LibTextRenderer::AlignRight, valueText, valueRight - 200.0f,
                  static_cast<float>(rect.top - 2), 0xFFFFFFFFu, 200.0f);
    text.Flush();
    tooltip->Draw();
}
