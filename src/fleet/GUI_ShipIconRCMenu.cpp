/*
 * Builds the right-click menu of a design tile and carries out its edit, delete and mass deploy
 * items. The constructor places the menu at the mouse, adds the items and disables deletion when
 * the design is in use. A chosen item reads the design from the icon and passes it to a free
 * function, which closes the menu before doing its work. OpenShipIconRCMenu is the way in and
 * closes an earlier menu first.
 */
#include "fleet/GUI_ShipIconRCMenu.h"

#include <algorithm>
#include <map>
#include <string>

#include "battle/SIM_DeployedShip.h"
#include "data/SIM_ShipDesign.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentDesignPicker.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DesignerCampaignHooks.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "fleet/GUI_ShipIcon.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"

namespace
{
void OnEdit(SIM_ShipDesign* design)
{
    GUI_RCMenuBase::CloseOpenMenu();
    VLT_ASSERT(design != nullptr);
    if (design == nullptr)
    {
        return;
    }
    GetDeploymentGUI().SaveTempDeployment();
    GetTransition().Begin();
    // The back button says where it leads; the chosen design follows the activation's own.
    GetShipDesignGUI().Enter(DesignerEntry::Deployment, design);
}

void OnDeleteDesign(SIM_ShipDesign* design)
{
    GUI_RCMenuBase::CloseOpenMenu();
    // The design must still be in the registry before anything reads through the pointer.
    if (design == nullptr || !SIM_ShipDesign::AllDesigns.Contains(design))
    {
        return;
    }
    GUI_DeploymentDesignPicker* picker = GUI_DeploymentDesignPicker::Live();
    if (picker != nullptr)
    {
        // The icons point at the design: they go before it does.
        picker->icons.clear();
        picker->visibleIcons.clear();
    }
    const std::string reason =
        SIM_ShipDesign::DeletePlayersDesign(design, DesignerCampaignHooks()->CampaignDesignUsers());
    if (picker != nullptr)
    {
        // The icons were cleared before the outcome was known, so they are rebuilt whether or not
        // the design was deleted. An empty reason means success; otherwise the player is shown why
        // it was kept.
        picker->RebuildIcons();
    }
    if (!reason.empty())
    {
        ShowMessage(reason, "DESIGN_NOT_DELETED_TITLE");
    }
}

void OnMassDeploy(SIM_ShipDesign* design)
{
    GUI_RCMenuBase::CloseOpenMenu();
    GetDeploymentGUI().BeginPlacingDesign(design);
}
} // namespace

GUI_ShipIconRCMenu::GUI_ShipIconRCMenu(GUI_ShipIcon& openedOn) : icon(&openedOn)
{
    const float x = GetInput().MouseX() + 16;
    // The menu is 104 pixels high, so 52 up centres it on the mouse: at y 300 it runs from 248 to
    // 352.
    float y = GetInput().MouseY() - 52;
    y = std::clamp(y, 0.0f, static_cast<float>(ScreenSize().height - 52));
    SetRect(x, y, x + 150, y + 104);
    nextItemTop = y + 28;
    // Each item closes the menu, which deletes it: the design is read before the item runs.
    auto add = [&](void (*action)(SIM_ShipDesign*), const char* key, const char* tooltipKey)
    {
        // The action is captured by value because the parameter is gone when the item is clicked.
        // The icon's design is looked up at the click, not when the menu is built.
        auto item = std::make_unique<GUI_ButtonText>(
            [this, action](intptr_t) { action(icon != nullptr ? icon->design : nullptr); }, key, 0);
        item->SetTooltip(GetString(tooltipKey), 60);
        return AddItem(std::move(item));
    };
    editItem = add(&OnEdit, "SHIPICON_RC_EDIT", "SHIPICON_RC_EDIT_TOOLTIP");
    deleteItem = add(&OnDeleteDesign, "SHIPICON_RC_DELETE", "SHIPICON_RC_DELETE_TOOLTIP");
    massDeployItem = add(&OnMassDeploy, "SHIPICON_RC_MASSDEPLOY", "SHIPICON_RC_MASSDEPLOY_TOOLTIP");
    if (openedOn.design != nullptr)
    {
        SetTitle(openedOn.design->guiname);
        // Asked when the menu opens, so the player sees the reason in the tooltip without having
        // to try.
        const std::string refusal = SIM_ShipDesign::WhyNotDeletable(
            *openedOn.design, DesignerCampaignHooks()->CampaignDesignUsers());
        if (!refusal.empty())
        {
            deleteItem->enabled = false;
            deleteItem->SetTooltip(refusal, 60);
        }
        // Deployed ships refer to their design by name, so names are compared and not pointers.
        // This runs after the check above, so its tooltip replaces the other one when both apply.
        for (const auto& deployed : GUI_DeploymentIcon::All())
        {
            if (deployed->ship != nullptr && deployed->ship->design == openedOn.design->name)
            {
                deleteItem->enabled = false;
                deleteItem->SetTooltip(GetString("SHIPICON_RC_DELETE_DISABLED_TOOLTIP"), 60);
                break;
            }
        }
    }
}

void GUI_ShipIconRCMenu::Update()
{
    GUI_WindowBase::Update();
    if (IsMouseOver(*this))
    {
        // Claims the mouse so that the icons beneath do not react to it as hovered.
        GetInput().mouseTaken = true;
    }
}

void OpenShipIconRCMenu(GUI_ShipIcon* icon)
{
    VLT_ASSERT(icon != nullptr);
    // The open menu closes even when the icon is null, in which case no new one opens.
    GUI_RCMenuBase::CloseOpenMenu();
    if (icon != nullptr)
    {
        GetWindowManager().Open<GUI_ShipIconRCMenu>(*icon);
    }
}
