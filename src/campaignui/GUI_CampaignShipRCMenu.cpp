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
SIM_CampaignShip* MenuShip(intptr_t userData)
{
    auto* menu = reinterpret_cast<GUI_CampaignShipRCMenu*>(userData);
    if (menu == nullptr || GUI_RCMenuBase::OpenMenu() != menu || menu->icon == nullptr)
        return nullptr;
    return menu->icon->ship.Get();
}

void OnDetails(intptr_t userData)
{
    SIM_CampaignShip* ship = MenuShip(userData);
    if (ship != nullptr)
        GUI_CampaignShipDetails::Open(ship);
    GUI_RCMenuBase::CloseOpenMenu();
}

void OnMenuRename(intptr_t userData)
{
    SIM_CampaignShip* ship = MenuShip(userData);
    if (ship != nullptr)
        GUI_CampaignShipDetails::Rename(ship);
    GUI_RCMenuBase::CloseOpenMenu();
}

void OnMenuLog(intptr_t userData)
{
    SIM_CampaignShip* ship = MenuShip(userData);
    if (ship != nullptr)
        GUI_CampaignShipDetails::ShowLog(ship);
    GUI_RCMenuBase::CloseOpenMenu();
}

void OnMenuScrap(intptr_t userData)
{
    SIM_CampaignShip* ship = MenuShip(userData);
    if (ship != nullptr)
        GUI_ScrapShip::Open(ship);
    GUI_RCMenuBase::CloseOpenMenu();
}
} // namespace

GUIRect GUI_CampaignShipRCMenu::PlaceFor(float mouseX, float mouseY, int screenWidth,
                                         int screenHeight)
{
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
    const auto self = reinterpret_cast<intptr_t>(this);
    auto add = [&](GUI_Callback callback, const std::string& key)
    {
        auto item = std::make_unique<GUI_ButtonText>(callback, key, self);
        item->SetTooltip(GetString(key + "_TOOLTIP"), 60);
        return static_cast<GUI_ButtonText*>(AddItem(std::move(item)));
    };
    detailsItem = add(&OnDetails, "CAMP_RC_SHOWDETAILS");
    renameItem = add(&OnMenuRename, "CAMPAIGN_SHIP_RENAME");
    logItem = add(&OnMenuLog, "CAMPAIGN_SHIP_LOG");
    scrapItem = add(&OnMenuScrap, "CAMPAIGN_SHIP_SCRAP");
    SetTitle(icon != nullptr && icon->ship != nullptr ? icon->ship->name : std::string());
}

GUI_CampaignShipRCMenu* GUI_CampaignShipRCMenu::Open(GUI_CampaignShipIcon* forIcon)
{
    GUI_RCMenuBase::CloseOpenMenu();
    return GetWindowManager().Open<GUI_CampaignShipRCMenu>(forIcon);
}
