#pragma once
#include <cstdint>
#include <string>

#include "gui/GUI_RCMenuBase.h"

class GUI_ButtonText;
class GUI_CampaignRepairIcon;

// The drydock's right-click menu on a damaged module: one item that repairs the module whole.
class GUI_RepairIconRCMenu : public GUI_RCMenuBase
{
public:
    explicit GUI_RepairIconRCMenu(GUI_CampaignRepairIcon& icon);
    static void Open(GUI_CampaignRepairIcon& icon);
    void OnRepair();
    static constexpr int kWidth = 150;

    // The menu's top-left for a click at (x, y) on a screen of that size.
    static void Place(float mouseX, float mouseY, int screenWidth, int screenHeight, int& left,
                      int& top, int menuWidth = kWidth);
    // The menu's width: the usual 150 px, or more when the item's label or the title needs it.
    static int WidthFor(const std::string& label, const std::string& title);

    GUI_CampaignRepairIcon* icon = nullptr;
    GUI_ButtonText* item = nullptr;
};
