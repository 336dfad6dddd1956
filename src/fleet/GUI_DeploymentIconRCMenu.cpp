/*
 * Builds the context menu for one deployment icon and carries out the item picked. Open closes
 * whatever menu is up and starts a new one, whose constructor works out size, place and items from
 * the game mode and the icon's design. A click hands the stored icon to one of the free functions,
 * which closes the menu before acting. Renaming and resizing then go through MarkChanged, which
 * flags the deployment as altered.
 */
#include "fleet/GUI_DeploymentIconRCMenu.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_DefaultOrders.h"
#include "battle/SIM_DeployedShip.h"
#include "data/SIM_ShipDesign.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentTools.h"
#include "fleet/GUI_RandomShipName.h"
#include "fleet/GUI_SquadronSize.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

namespace
{
void MarkChanged()
{
    // The flag is set in every mode, but the screen is refreshed only while the deployment screen
    // is the current mode.
    GetDeploymentTools().deploymentChanged = true;
    if (Navigation().GetModeId() == MODE_DEPLOYMENT)
    {
        GetDeploymentGUI().RefreshAfterChange();
    }
}

void OnRenameShip(GUI_DeploymentIcon* icon)
{
    GUI_RCMenuBase::CloseOpenMenu();
    if (icon != nullptr)
    {
        OpenRandomShipNameForIcon(icon);
        // Runs as soon as the opening call returns, without checking what the player did there.
        MarkChanged();
    }
}

void OnDeleteShip(GUI_DeploymentIcon* icon)
{
    GUI_RCMenuBase::CloseOpenMenu();
    GUI_DeploymentIcon::Delete(icon);
}

void OnSaveOrders(GUI_DeploymentIcon* icon)
{
    GUI_RCMenuBase::CloseOpenMenu();
    if (icon != nullptr && icon->ship != nullptr)
    {
        // Saving reads the ship record, so an icon without one does nothing and plays no sound.
        SIM_DefaultOrders::SaveFromShip(*icon->ship);
        GetSoundManager().PlayGuiSound(4);
    }
}

void OnSquadronSize(GUI_DeploymentIcon* icon)
{
    GUI_RCMenuBase::CloseOpenMenu();
    if (icon != nullptr)
    {
        OpenSquadronSize(icon);
        MarkChanged();
    }
}
} // namespace

GUI_DeploymentIconRCMenu::GUI_DeploymentIconRCMenu(GUI_DeploymentIcon& forIcon) : icon(&forIcon)
{
    const bool campaign = Navigation().GetModeId() == MODE_CAMPAIGN;
    const bool squadron = !campaign && forIcon.design != nullptr && forIcon.design->IsFighter();
    // Must agree with the items added below, at 20 pixels each: two in the campaign give 86, three
    // elsewhere give 106, and a squadron's fourth gives 126.
    const int h = (campaign ? 86 : 106) + (squadron ? 20 : 0);
    const int screenW = ScreenSize().width;
    const int screenH = ScreenSize().height;
    const int left = std::min(static_cast<int>(GetInput().MouseX()) + 16, screenW - 150);
    // Centred on the cursor but kept on screen: with h = 106 and the mouse at y = 30, 30 - 53 =
    // -23 becomes 0. std::clamp needs screenH to be at least h.
    const int top = std::clamp(static_cast<int>(GetInput().MouseY()) - h / 2, 0, screenH - h);
    SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + 150),
            static_cast<float>(top + h));
    nextItemTop = static_cast<float>(top + 28);
    // Each item closes the menu, which deletes it: the icon is read before the item runs.
    auto add = [&](void (*action)(GUI_DeploymentIcon*), const char* key, const char* tooltipKey)
    {
        auto item =
            std::make_unique<GUI_ButtonText>([this, action](intptr_t) { action(icon); }, key, 0);
        item->SetTooltip(GetString(tooltipKey), 60);
        AddItem(std::move(item));
    };
    if (!campaign)
    {
        add(&OnRenameShip, "DEPICON_RC_RENAME", "DEPICON_RC_RENAME_TOOLTIP");
    }
    add(&OnDeleteShip, "DEPICON_RC_DELETE", "DEPICON_RC_DELETE_TOOLTIP");
    add(&OnSaveOrders, "DEPICON_RC_SAVEORDERS", "DEPICON_RC_SAVEORDERS_TOOLTIP");
    if (squadron)
    {
        add(&OnSquadronSize, "DEPICON_RC_CHANGESQUADRONSIZE",
            "DEPICON_RC_CHANGESQUADRONSIZE_TOOLTIP");
    }
    SetTitle(forIcon.ship != nullptr ? forIcon.ship->name : std::string());
    GetUsageMetrics().SetFlag("deprcmenu", true);
}

void GUI_DeploymentIconRCMenu::Open(GUI_DeploymentIcon& forIcon)
{
    GUI_RCMenuBase::CloseOpenMenu();
    GetWindowManager().Open<GUI_DeploymentIconRCMenu>(forIcon);
}
