/*
 * Builds the right-click menu of a ship icon and runs the choice the player makes. Open closes the
 * menu that is up and opens a new one, whose constructor places it beside the mouse and adds four
 * items. Their clicks go through ShipRCMenuChoose, which finds the ship through the icon at that
 * moment, runs the action and then closes the menu.
 */
#include "campaignui/GUI_CampaignShipRCMenu.h"

#include <algorithm>

#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignShipIcon.h"
#include "campaignui/GUI_ScrapShip.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// One choice of the menu: runs on the ship of the menu while it is the one open, and closes it
// (the menu is gone afterwards).
void ShipRCMenuChoose(const GUI_CampaignShipRCMenu& menu, void (*action)(SIM_CampaignShip*))
{
    // The address test comes before icon is read, so a menu that is no longer the open one is not
    // looked into. A ship that has gone since the menu opened gives null, and the click then just
    // closes the menu.
    SIM_CampaignShip* ship =
        GUI_RCMenuBase::Live() == &menu && menu.icon != nullptr ? menu.icon->ship.Get() : nullptr;
    if (ship != nullptr)
        action(ship);
    // Comes last because closing ends the menu that holds the button and the function now running.
    GUI_RCMenuBase::CloseOpenMenu();
}
} // namespace

GUIRect GUI_CampaignShipRCMenu::PlaceFor(float mouseX, float mouseY, int screenWidth,
                                         int screenHeight)
{
    // On a screen 1920 wide a click at x 1900 gives min(1916, 1770), so the menu spans 1770 to
    // 1920.
    const int left = std::min(static_cast<int>(mouseX) + 16, screenWidth - kWidth);
    // The whole menu stays on the screen, near the bottom edge too.
    const int top =
        std::max(0, std::min(static_cast<int>(mouseY) - kHeight / 2, screenHeight - kHeight));
    return {left, top, left + kWidth, top + kHeight};
}

GUI_CampaignShipRCMenu::GUI_CampaignShipRCMenu(GUI_CampaignShipIcon* forIcon) : icon(forIcon)
{
    const ScreenSizeInfo screen = ScreenSize();
    const GUIRect place =
        PlaceFor(GetInput().MouseX(), GetInput().MouseY(), screen.width, screen.height);
    SetRect(static_cast<float>(place.left), static_cast<float>(place.top),
            static_cast<float>(place.right), static_cast<float>(place.bottom));
    nextItemTop = static_cast<float>(place.top + 28);
    auto add = [this](void (*action)(SIM_CampaignShip*), const std::string& key)
    {
        auto item = std::make_unique<GUI_ButtonText>(
            [this, action](intptr_t) { ShipRCMenuChoose(*this, action); }, key, 0);
        item->SetTooltip(GetString(key + "_TOOLTIP"), 60);
        return static_cast<GUI_ButtonText*>(AddItem(std::move(item)));
    };
    detailsItem = add([](SIM_CampaignShip* ship) { GUI_CampaignShipDetails::Open(ship); },
                      "CAMP_RC_SHOWDETAILS");
    renameItem = add([](SIM_CampaignShip* ship) { GUI_CampaignShipDetails::Rename(ship); },
                     "CAMPAIGN_SHIP_RENAME");
    logItem = add([](SIM_CampaignShip* ship) { GUI_CampaignShipDetails::ShowLog(ship); },
                  "CAMPAIGN_SHIP_LOG");
    scrapItem =
        add([](SIM_CampaignShip* ship) { GUI_ScrapShip::Open(ship); }, "CAMPAIGN_SHIP_SCRAP");
    SetTitle(icon != nullptr && icon->ship != nullptr ? icon->ship->name : std::string());
}

GUI_CampaignShipRCMenu* GUI_CampaignShipRCMenu::Open(GUI_CampaignShipIcon* forIcon)
{
    GUI_RCMenuBase::CloseOpenMenu();
    return GetWindowManager().Open<GUI_CampaignShipRCMenu>(forIcon);
}
