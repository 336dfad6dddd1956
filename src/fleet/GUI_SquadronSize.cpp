/*
 * Lets the player set a squadron's size with a slider and applies each change at once, with no
 * confirming step. Draw polls the slider; when its value has moved, OnSliderChanged writes the
 * quantity to the ship and brings the fleet totals, the icon and the deployment screen up to date.
 * The dialog keeps a plain pointer to its icon, which must outlive it.
 */
#include "fleet/GUI_SquadronSize.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentTools.h"
#include "fleet/GUI_OrdersSlider.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

GUI_SquadronSize::GUI_SquadronSize(GUI_DeploymentIcon& sized) : GUI_Dialog(true), icon(&sized)
{
    float x = static_cast<float>(sized.rect.right + 20);
    // The dialog opens beside the icon, and 75 is half its height. It is pushed back from the
    // right and bottom edges: on a screen 1920 wide, an x of 1720 becomes 1520.
    float y = sized.GetCentreY() - 75;
    x = std::min(x, static_cast<float>(ScreenSize().width - 400));
    y = std::min(y, static_cast<float>(ScreenSize().height - 150));
    SetRect(x, y, x + 400, y + 150);
    UpdateClientRect();
    const int quantity = sized.ship != nullptr ? sized.ship->quantity : 1;
    // The percentage slider of the order widgets, 0..1, stands in for the options slider.
    slider = MakeChildWindow<GUI_OrdersSlider>(GetString("GUI_SQUADRON_SLIDER"), 0.0f, 1.0f,
                                               "PERCENTAGE");
    // Dividing by 16 undoes QuantityForValue for each size from 1 to 16: 8 gives 0.5, and 1 plus
    // the whole part of 7.5 is 8 again.
    slider->SetValue(static_cast<float>(quantity) / 16.0f);
    // Read back from the slider so that the first Draw sees no change; otherwise merely opening
    // the dialog would mark the deployment as changed.
    lastValue = slider->GetValue();
    slider->SetRect(
        static_cast<float>(clientRect.left + 10), static_cast<float>(clientRect.top + 10),
        static_cast<float>(clientRect.right - 10), static_cast<float>(clientRect.top + 50));
    countText = FormatText("%d", quantity);
    SetTitle("GUI_SQUADRON_SIZE_TITLE");
    GetUsageMetrics().SetFlag("squadsize", true);
}

int GUI_SquadronSize::QuantityForValue(float value)
{
    // Only the very end of the slider gives 16: 0.99 makes 14.85, which is cut to 14 and yields
    // 15. The clamp keeps values outside 0..1 within 1 to 16.
    return 1 + static_cast<int>(15.0f * std::clamp(value, 0.0f, 1.0f));
}

void GUI_SquadronSize::OnSliderChanged(float value)
{
    if (icon == nullptr || icon->ship == nullptr)
    {
        return;
    }
    const int quantity = QuantityForValue(value);
    icon->ship->quantity = quantity;
    GUI_DeploymentGUI& screen = GetDeploymentGUI();
    if (screen.PlayerFleet() != nullptr)
    {
        // The quantity has to be stored first, since the fleet is recalculated with it, and the
        // screen is refreshed last.
        screen.PlayerFleet()->Recalculate();
    }
    icon->UpdateSize();
    GetDeploymentTools().deploymentChanged = true;
    if (Navigation().GetModeId() == MODE_DEPLOYMENT)
    {
        screen.RefreshAfterChange();
    }
    countText = FormatText("%d", quantity);
}

void GUI_SquadronSize::Draw()
{
    if (slider != nullptr && slider->GetValue() != lastValue)
    {
        lastValue = slider->GetValue();
        OnSliderChanged(lastValue);
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    DrawChildWindows();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, countText, static_cast<float>(rect.left),
                  static_cast<float>(slider->rect.bottom), 0xFFFFFFFFu, static_cast<float>(width));
    text.Flush();
}

void OpenSquadronSize(GUI_DeploymentIcon* icon)
{
    // Any open size dialog is closed first, even for a null icon, so at most one is live.
    GUI_SquadronSize::ForgetAndCloseLive();
    if (icon != nullptr)
    {
        GetWindowManager().Open<GUI_SquadronSize>(*icon);
    }
}
