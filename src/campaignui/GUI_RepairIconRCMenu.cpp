/*
 * Shows a one-item menu beside the mouse that repairs a damaged module for its full price. Open
 * closes whichever context menu is up, and the constructor then works out the price, the width and
 * the position before it creates the button. The button's enabled state is settled once, at that
 * moment, from the owner's cash and the yard's spare capacity. A click runs OnRepair, which
 * repairs, books the amount, refreshes the drydock and closes the menu.
 */
#include "campaignui/GUI_RepairIconRCMenu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignRepairIcon.h"
#include "campaignui/GUI_CampaignRepairs.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

void GUI_RepairIconRCMenu::Place(float mouseX, float mouseY, int screenWidth, int screenHeight,
                                 int& left, int& top, int menuWidth)
{
    // The menu starts 16 px right of the mouse and 29 px above it, so a click at (300, 200) gives
    // (316, 171).
    left = static_cast<int>(mouseX) + 16;
    top = static_cast<int>(mouseY) - 29;
    if (top < 0)
        top = 0;
    else if (top > screenHeight - 29)
        top = screenHeight - 29;
    // The left edge gives way so that the full width fits: on a 1024 px screen a 150 px menu
    // wanted at 1016 moves to 874.
    if (left > screenWidth - menuWidth)
        left = screenWidth - menuWidth;
}

int GUI_RepairIconRCMenu::WidthFor(const std::string& label, const std::string& title)
{
    LibTextRenderer& text = GetTextRenderer();
    // Without a ready renderer nothing can be measured, so the usual width stands.
    if (!text.IsInitialised())
        return kWidth;
    text.SetFont("zekton16.dds", 16.0f);
    // The item spans the menu less 4 px a side and keeps 4 px of room inside its frame; the
    // title is written from 8 px in and cut 16 px short of the edge.
    return std::max({kWidth, text.GetTextWidth(label) + 16 + 2, text.GetTextWidth(title) + 16 + 2});
}

GUI_RepairIconRCMenu::GUI_RepairIconRCMenu(GUI_CampaignRepairIcon& forIcon) : icon(&forIcon)
{
    // An icon without a damage record is priced at 0, and OnRepair does nothing for it.
    const int cost = icon->record != nullptr ? icon->record->GetRepairCost() : 0;
    const std::string label =
        FormatText("%s: %d CR", GetString("REPAIRICON_RC_REPAIR").c_str(), cost);
    const std::string titleText = icon->moduleType != nullptr ? icon->moduleType->guiname : "";
    // Wider than the usual menu when the module's name or the price needs it, so neither is cut.
    const int menuWidth = WidthFor(label, titleText);
    int left = 0;
    int top = 0;
    Place(GetInput().MouseX(), GetInput().MouseY(), ScreenSize().width, ScreenSize().height, left,
          top, menuWidth);
    SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + menuWidth),
            static_cast<float>(top + 58));
    nextItemTop = static_cast<float>(top + 28);
    auto button = std::make_unique<GUI_ButtonText>([this](intptr_t) { OnRepair(); },
                                                   "REPAIRICON_RC_REPAIR", 0);
    button->label = label;
    button->SetTooltip(GetString("REPAIRICON_RC_REPAIR_TOOLTIP"), 60);
    const SIM_CampaignShip* ship = icon->record != nullptr ? icon->record->ship : nullptr;
    const int cash = ship != nullptr ? ship->Owner().progress.cash : 0;
    // Both limits must hold: the owner can pay, and the yard has capacity left for work of that
    // cost.
    button->enabled =
        cash >= cost && GUI_CampaignRepairs::HasYardCapacity(static_cast<float>(cost));
    item = static_cast<GUI_ButtonText*>(AddItem(std::move(button)));
    SetTitle(titleText);
}

void GUI_RepairIconRCMenu::Open(GUI_CampaignRepairIcon& forIcon)
{
    GUI_RCMenuBase::CloseOpenMenu();
    GUI_RepairIconRCMenu* menu = GetWindowManager().Open<GUI_RepairIconRCMenu>(forIcon);
    menu->MakeModal();
}

void GUI_RepairIconRCMenu::OnRepair()
{
    if (icon == nullptr || icon->record == nullptr)
        return;
    SIM_CampaignModuleDamage* record = icon->record;
    // The amount RepairAll returns, not the price on the label, goes into both the ship's repair
    // record and the construction total.
    const int amount = record->RepairAll();
    GUI_CampaignRepairs::RecordRepair(record->ship, static_cast<float>(amount));
    GUI_CampaignRepairs::AddConstructionSpent(static_cast<float>(amount));
    // Rebuilds the blueprint's icons, the menu's own among them: nothing of the menu is read
    // after this.
    GUI_CampaignRepairs::RefreshCurrentShip();
    GUI_CampaignRepairs::PlayWeldSound();
    GUI_RCMenuBase::CloseOpenMenu();
}
