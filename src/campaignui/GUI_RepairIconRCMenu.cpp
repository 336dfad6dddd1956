#include "campaignui/GUI_RepairIconRCMenu.h"

#include <memory>

#include "app/CInput.h"
#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignRepairIcon.h"
#include "campaignui/GUI_CampaignRepairs.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

void GUI_RepairIconRCMenu::Place(float mouseX, float mouseY, int screenWidth, int screenHeight,
                                 int& left, int& top)
{
    left = static_cast<int>(mouseX) + 16;
    top = static_cast<int>(mouseY) - 29;
    if (top < 0)
        top = 0;
    else if (top > screenHeight - 29)
        top = screenHeight - 29;
    if (left > screenWidth - 150)
        left = screenWidth - 150;
}

GUI_RepairIconRCMenu::GUI_RepairIconRCMenu(GUI_CampaignRepairIcon& forIcon) : icon(&forIcon)
{
    int left = 0;
    int top = 0;
    Place(GetInput().MouseX(), GetInput().MouseY(), ScreenSize().width, ScreenSize().height, left,
          top);
    SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + 150),
            static_cast<float>(top + 58));
    nextItemTop = static_cast<float>(top + 28);
    const int cost = icon->record != nullptr ? icon->record->GetRepairCost() : 0;
    auto button = std::make_unique<GUI_ButtonText>(&OnRepair, "REPAIRICON_RC_REPAIR",
                                                   reinterpret_cast<intptr_t>(this));
    button->label = FormatText("%s: %d CR", GetString("REPAIRICON_RC_REPAIR").c_str(), cost);
    button->SetTooltip(GetString("REPAIRICON_RC_REPAIR_TOOLTIP"), 60);
    button->enabled = GetCampaignProgress().cash >= cost &&
                      GUI_CampaignRepairs::HasYardCapacity(static_cast<float>(cost));
    item = static_cast<GUI_ButtonText*>(AddItem(std::move(button)));
    SetTitle(icon->moduleType != nullptr ? icon->moduleType->guiname : std::string());
}

void GUI_RepairIconRCMenu::Open(GUI_CampaignRepairIcon& forIcon)
{
    GUI_RCMenuBase::CloseOpenMenu();
    GUI_RepairIconRCMenu* menu = GetWindowManager().Open<GUI_RepairIconRCMenu>(forIcon);
    menu->MakeModal();
}

void GUI_RepairIconRCMenu::OnRepair(intptr_t userData)
{
    auto* menu = reinterpret_cast<GUI_RepairIconRCMenu*>(userData);
    if (menu == nullptr || menu->icon == nullptr || menu->icon->record == nullptr)
        return;
    SIM_CampaignModuleDamage* record = menu->icon->record;
    const int amount = record->RepairAll();
    GUI_CampaignRepairs::RecordRepair(record->ship, static_cast<float>(amount));
    GUI_CampaignRepairs::AddConstructionSpent(static_cast<float>(amount));
    // Rebuilds the blueprint's icons, the menu's own among them: nothing of the menu is read
    // after this.
    GUI_CampaignRepairs::RefreshCurrentShip();
    GUI_CampaignRepairs::PlayWeldSound();
    GUI_RCMenuBase::CloseOpenMenu();
}
