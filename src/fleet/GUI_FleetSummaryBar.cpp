/*
 * Builds the strip at the top of the deployment screen and draws it with its buttons and bars. The
 * constructor lays the items out from left to right in slots 132 pixels wide, and decides there,
 * from the scenario, which optional items exist. The cost and pilots bars look up their own
 * figures when drawn, so nothing has to be passed on to them.
 */
#include "fleet/GUI_FleetSummaryBar.h"

#include "data/SIM_Scenario.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentMap.h"
#include "fleet/GUI_FleetCostBar.h"
#include "fleet/GUI_FleetPilotsBar.h"
#include "fleet/GUI_MissionSummary.h"
#include "fleet/GUI_SupplyLimitsHook.h"
#include "fleet/GUI_UnlockBar.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_ButtonText.h"

namespace
{
void OnDetails(intptr_t)
{
    OpenMissionSummary();
}

void OnSupplies(intptr_t)
{
    const GUI_DeploymentGUI& screen = GetDeploymentGUI();
    // The hook takes references, so both the scenario and the fleet must exist before they are
    // dereferenced.
    if (screen.GetScenario() != nullptr && screen.PlayerFleet() != nullptr)
    {
        SupplyLimitsHook()->Open(*screen.GetScenario(), *screen.PlayerFleet());
    }
}

// Insets a bar within its slot by 5 pixels at the sides and 4 above and below, so a slot starting
// at 132 holds a bar from 137 to 259.
template <class Bar> void PlaceBar(Bar& bar, float slotLeft, float top)
{
    bar.SetRect(slotLeft + 5, top + 4, slotLeft + 132 - 5, top + 30 - 4);
}
} // namespace

GUI_FleetSummaryBar::GUI_FleetSummaryBar()
{
    const GUI_DeploymentMap& map = GetDeploymentMap();
    const float centre = map.GetCentreX();
    const float left = centre - 330.0f;
    // The width of 660 is five slots of 132, centred on the map; it stays the same when optional
    // items are left out.
    SetRect(left, 0, left + 660, 30);
    background.SetTexture("box_background.jpg");
    const SIM_Scenario* scenario = GetDeploymentGUI().scenario;
    float x = left;
    detailsButton = MakeButton<GUI_ButtonText>(&OnDetails, "DEPLOY_SCENARIO_DETAILS", 0);
    detailsButton->SetTooltip(GetString("DEPLOY_SCENARIO_DETAILS_TOOLTIP"), 60);
    detailsButton->SetRect(x + 10, 6, x + 122, 26);
    x += 132;
    pilotsBar = MakeChildWindow<GUI_FleetPilotsBar>();
    PlaceBar(*pilotsBar, x, 0);
    x += 132;
    costBar = MakeChildWindow<GUI_FleetCostBar>();
    PlaceBar(*costBar, x, 0);
    x += 132;
    // Challenges and survival scenarios get no unlock bar, and unlockBar then stays null. The
    // position advances only when the bar is made, so the supplies button moves up into the fourth
    // slot without it.
    if (scenario != nullptr && scenario->GetChallengeId().empty() &&
        scenario->GetType() != SIM_ScenarioType::SURVIVAL)
    {
        unlockBar = MakeChildWindow<GUI_UnlockBar>();
        PlaceBar(*unlockBar, x, 0);
        x += 132;
    }
    if (scenario != nullptr && !scenario->supplyLimits.empty())
    {
        suppliesButton = MakeButton<GUI_ButtonText>(&OnSupplies, "DEPLOY_SCENARIO_SUPPLIES", 0);
        suppliesButton->SetTooltip(GetString("DEPLOY_SCENARIO_SUPPLIES_TOOLTIP"), 60);
        suppliesButton->SetRect(x + 10, 6, x + 122, 26);
    }
}

void GUI_FleetSummaryBar::Draw()
{
    background.width = static_cast<float>(width);
    background.height = static_cast<float>(height);
    // Scales the texture coordinates with the bar's size: a width of 660 covers about 0.645 of the
    // texture instead of squeezing all of it in.
    background.SetTextureCoords(0, 0, static_cast<float>(width) / 1024.0f,
                                static_cast<float>(height) / 1024.0f);
    background.SetPosition(GetCentreX(), GetCentreY());
    background.Draw();
    DrawBox(GUI_BattleTextures::kBorderDepth, 16, 1.0f, false, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawChildWindows();
    DrawButtons();
}
