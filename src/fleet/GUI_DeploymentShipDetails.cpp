/*
 * Builds a 188 by 293 panel for one ship design: a blueprint on top and below it a grid of icons
 * for the filled slots. The constructor fixes every position, so a change of design means a new
 * window, which is how the open function works. Draw settles the shared hover state first and then
 * paints in layers.
 */
#include "fleet/GUI_DeploymentShipDetails.h"

#include "data/SIM_ShipDesign.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_DeployedShipModuleIcon.h"
#include "fleet/GUI_DeploymentBlueprint.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_WindowManager.h"

GUI_DeploymentShipDetails::GUI_DeploymentShipDetails(SIM_ShipDesign* shown) : design(shown)
{
    // With a campaign dialog the panel stands 16 px above its bottom edge, otherwise 45 px above
    // the screen's: a height of 768 gives top 430.
    const std::optional<GUIRect>& dialog = GUI_DeploymentDetails::campaignDialog;
    const float left =
        static_cast<float>(dialog ? dialog->left + 16 : GetDeploymentGUI().layout.left + 16);
    const float top =
        static_cast<float>(dialog ? dialog->bottom - 16 - 293 : ScreenSize().height - 45 - 293);
    SetRect(left, top, left + 188, top + 293);
    blueprint = MakeChildWindow<GUI_DeploymentBlueprint>();
    blueprint->SetRect(left, top + 3, left + 188, top + 133);
    if (design == nullptr)
    {
        return;
    }
    blueprint->SetDesign(design);
    // Five icons of 32 px take 160 of the 188, which leaves 14 px on either side.
    const float firstX = left + (188.0f - 160.0f) / 2.0f;
    float y = top + 133 + 5;
    int column = 0;
    for (SIM_DesignSlot& slot : design->slots)
    {
        if (slot.moduleType == nullptr)
        {
            continue;
        }
        const float x = firstX + 32.0f * static_cast<float>(column);
        // The icon receives the slot's address inside the design, so the design has to outlive
        // this window.
        auto* icon = MakeChildWindow<GUI_DeployedShipModuleIcon>(*slot.moduleType, &slot);
        icon->SetRect(x, y, x + 32, y + 32);
        moduleIcons.push_back(icon);
        if (++column == 5)
        {
            column = 0;
            y += 32;
        }
    }
}

void GUI_DeploymentShipDetails::Draw()
{
    if (design == nullptr)
    {
        return;
    }
    DrawClientPanel(rect, interlace);
    // The hovered slot is shared by all icons, so it is cleared once and every icon tested before
    // anything is drawn from it.
    GUI_DeployedShipModuleIcon::ResetHover();
    for (GUI_DeployedShipModuleIcon* icon : moduleIcons)
    {
        icon->UpdateHover();
    }
    blueprint->Draw();
    for (GUI_DeployedShipModuleIcon* icon : moduleIcons)
    {
        // Separate passes keep one icon's background from covering its neighbour's picture or
        // overlay.
        icon->DrawBackground();
    }
    for (GUI_DeployedShipModuleIcon* icon : moduleIcons)
    {
        icon->Draw();
    }
    for (GUI_DeployedShipModuleIcon* icon : moduleIcons)
    {
        icon->DrawOverlay();
    }
}

void OpenDeploymentShipDetails(SIM_ShipDesign* design)
{
    CloseDeploymentShipDetails();
    GetWindowManager().Open<GUI_DeploymentShipDetails>(design);
}

void CloseDeploymentShipDetails()
{
    GUI_DeploymentShipDetails::ForgetAndCloseLive();
}
