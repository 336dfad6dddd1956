/*
 * Shows one module record of a ship as an icon on the hull picture. The constructor works out
 * texture, place and tooltip once, while Draw reads the health from the record again, so the fill
 * follows a change in health but the tooltip text stays as built. Live icons stand in a registry,
 * through which a row of the repair list finds the icon for its record. The shared hovered pointer
 * lets that row light up when the mouse is on the icon. The record is only pointed to, so it has
 * to outlive the icon.
 */
#include "campaignui/GUI_CampaignRepairIcon.h"

#include <algorithm>

#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_CampaignRepairBlueprint.h"
#include "campaignui/GUI_RepairIconRCMenu.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRect.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

namespace
{
constexpr const char* kRepairIconSource = "GUI_CampaignRepairBlueprint";
}

GUI_CampaignRepairIcon* GUI_CampaignRepairIcon::hovered = nullptr;

GUI_CampaignRepairIcon::GUI_CampaignRepairIcon(SIM_CampaignModuleDamage* moduleRecord,
                                               SIM_CampaignShip* ship)
    : record(moduleRecord)
{
    const SIM_ShipDesign* design = ship != nullptr ? ship->design : nullptr;
    ReportAssertFailure(record != nullptr, kRepairIconSource, 60);
    ReportAssertFailure(design != nullptr, kRepairIconSource, 61);
    if (record != nullptr)
        moduleType = SIM_ShipModuleType::GetModuleType(record->moduleName, false);
    ReportAssertFailure(moduleType != nullptr, kRepairIconSource, 63);
    frame.SetTexture("square_box.dds");
    frame.width = frame.height = 52.8f;
    icon.width = icon.height = kIconSize;
    icon.SetColor(0xE1, 255, 255, 255);
    if (moduleType != nullptr)
        icon.SetTexture(moduleType->GetIconForDesign(design));
    // The slot's place on the hull, both axes scaled by the hull's width.
    const GUI_CampaignRepairBlueprint* blueprint = GUI_CampaignRepairBlueprint::Live();
    float cx = 0.0f;
    float cy = 0.0f;
    float w = 512.0f;
    float h = 512.0f;
    // Without a live blueprint the centre stays at 0, 0 and the size at 512 by 512.
    if (blueprint != nullptr)
    {
        cx = blueprint->HullCentreX();
        cy = blueprint->HullCentreY();
        w = static_cast<float>(blueprint->width);
        h = static_cast<float>(blueprint->height);
    }
    const SIM_ShipHull* hull = design != nullptr ? design->hull : nullptr;
    // The slot index must lie within the hull's slots and the width must be above zero, as it
    // divides below. With a picture 528 wide and a hull width of 100, a slot at x = 10 lands 52.8
    // right of the hull centre. A record that fails the test sits at the centre itself.
    if (hull != nullptr && record != nullptr && record->slot >= 0 &&
        record->slot < static_cast<int>(hull->slots.size()) && hull->width > 0.0f)
    {
        const auto& slot = hull->slots[static_cast<std::size_t>(record->slot)];
        centreX = cx + w * slot.x / hull->width;
        centreY = cy + h * slot.y / hull->width;
    }
    else
    {
        centreX = cx;
        centreY = cy;
    }
    SetRect(centreX - kSize / 2.0f, centreY - kSize / 2.0f, centreX + kSize / 2.0f,
            centreY + kSize / 2.0f);
    if (moduleType != nullptr && record != nullptr)
    {
        tooltip = std::make_unique<GUI_Tooltip>(
            FormatText("%s (%.2f%%)", moduleType->guiname.c_str(), 100.0f * record->health), 30);
        if (record->health < 1.0f)
            tooltip->AddLine(FormatText("%s: %d CR", GetString("CAMPAIGN_REPAIR_ICON_COST").c_str(),
                                        record->GetRepairCost()));
    }
}

GUI_CampaignRepairIcon::~GUI_CampaignRepairIcon()
{
    // Rows compare against this pointer, so it must not keep the address of a destroyed icon.
    if (hovered == this)
        hovered = nullptr;
}

GUI_CampaignRepairIcon*
GUI_CampaignRepairIcon::FindByModuleRecord(const SIM_CampaignModuleDamage* moduleRecord)
{
    ReportAssertFailure(moduleRecord != nullptr, kRepairIconSource, 120);
    // Matches by address, not by module name, so two modules of the same type on one ship keep
    // separate icons.
    for (GUI_CampaignRepairIcon* candidate : LiveObjects<GUI_CampaignRepairIcon>())
        if (candidate->record == moduleRecord)
            return candidate;
    return nullptr;
}

int GUI_CampaignRepairIcon::DamageFillTop(float bottom, float iconHeight, float health)
{
    // Full health gives the bottom edge, so the fill has no height, and zero health stops 1 px
    // below the icon's top. For bottom 121, height 42 and health 0.5 it is 121 - 41 * 0.5 = 100.5,
    // cut to 100.
    return static_cast<int>(bottom - (iconHeight - 1.0f) * (1.0f - health));
}

void GUI_CampaignRepairIcon::Update()
{
    const CInput& input = GetInput();
    if (IsInside(input.MouseX(), input.MouseY()))
    {
        if (tooltip != nullptr)
            tooltip->CheckDelay();
        // Only ever set here, never cleared when the mouse leaves; the dialog resets it before its
        // own update.
        hovered = this;
    }
    GUI_WindowBase::Update();
}

bool GUI_CampaignRepairIcon::OnRightClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    // An undamaged module opens no menu, yet the click still counts as handled.
    if (record != nullptr && record->health < 1.0f)
        GUI_RepairIconRCMenu::Open(*this);
    return true;
}

void GUI_CampaignRepairIcon::Draw()
{
    const CInput& input = GetInput();
    const bool inside = IsInside(input.MouseX(), input.MouseY());
    frame.SetColor(255, inside ? 255 : 200, inside ? 255 : 200, inside ? 255 : 200);
    const float x = GetCentreX();
    const float y = GetCentreY();
    frame.SetPosition(x, y);
    frame.Draw();
    icon.SetPosition(x, y);
    icon.Draw();
    // Drawn after the icon so that it tints the picture instead of being covered by it.
    if (record != nullptr && record->health < 1.0f)
    {
        const float left = x - icon.width / 2.0f;
        const float right = x + icon.width / 2.0f;
        const float bottom = y + icon.height / 2.0f;
        GetD3DEngine().DrawFilledRect(0x80DC0000u,
                                      GRect{static_cast<int>(left + 1.0f),
                                            DamageFillTop(bottom, icon.height, record->health),
                                            static_cast<int>(right), static_cast<int>(bottom)});
    }
    if (tooltip != nullptr)
        tooltip->Draw();
}
