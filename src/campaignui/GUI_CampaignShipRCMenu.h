#pragma once
#include "engine/GUI_BaseElement.h"
#include "gui/GUI_RCMenuBase.h"

class GUI_ButtonText;
class GUI_CampaignShipIcon;

// The right-click menu of a campaign ship icon: details, rename, log and scrap.
class GUI_CampaignShipRCMenu : public GUI_RCMenuBase
{
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 126;

    explicit GUI_CampaignShipRCMenu(GUI_CampaignShipIcon* icon);

    // Replaces the open right-click menu with one for the icon.
    static GUI_CampaignShipRCMenu* Open(GUI_CampaignShipIcon* icon);
    // The menu's rectangle for a click there: beside the mouse, kept on the screen.
    static GUIRect PlaceFor(float mouseX, float mouseY, int screenWidth, int screenHeight);

    GUI_ButtonText* detailsItem = nullptr;
    GUI_ButtonText* renameItem = nullptr;
    GUI_ButtonText* logItem = nullptr;
    GUI_ButtonText* scrapItem = nullptr;
    GUI_CampaignShipIcon* icon = nullptr;
};
