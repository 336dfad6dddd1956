/*
 * Draws and handles one module icon in the ship details, made either from a deployed record with a
 * condition or from a module type and its design slot. Drawing is split into DrawBackground, Draw
 * and DrawOverlay; the first also works out isPopupIcon, which the overlay and UpdateHover read
 * afterwards. The hovered slot and slot index are shared by all icons through static accessors,
 * and ResetHover clears them. A click opens the module pop-up, and a right click goes to the
 * campaign hook.
 */
#include "fleet/GUI_DeployedShipModuleIcon.h"

#include "fleet/GUI_CampaignIconHooks.h"

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "fleet/DeployedModuleRecord.h"
#include "fleet/GUI_DeploymentBlueprint.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_ModulePopup.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

GUI_DeployedShipModuleIcon::GUI_DeployedShipModuleIcon(const DeployedModuleRecord& record)
    : moduleRecord(&record)
{
    // The record holds only the type's name, so the type is looked up here. Init and OnClick still
    // test module for null in case the lookup finds nothing.
    module = SIM_ShipModuleType::GetModuleType(record.moduleTypeName, false);
    VLT_ASSERT(module != nullptr);
    Init();
}

GUI_DeployedShipModuleIcon::GUI_DeployedShipModuleIcon(SIM_ShipModuleType& type,
                                                       const SIM_DesignSlot* placed)
    : module(&type), placedModule(placed)
{
    Init();
}

GUI_DeployedShipModuleIcon::~GUI_DeployedShipModuleIcon() = default;

const SIM_DesignSlot*& GUI_DeployedShipModuleIcon::HoveredSlot()
{
    static const SIM_DesignSlot* hovered = nullptr;
    return hovered;
}

int& GUI_DeployedShipModuleIcon::HoveredSlotIndex()
{
    static int index = -1;
    return index;
}

void GUI_DeployedShipModuleIcon::ResetHover()
{
    HoveredSlot() = nullptr;
    HoveredSlotIndex() = -1;
}

void GUI_DeployedShipModuleIcon::Init()
{
    // A live blueprint must have its design set before icons are made, because the picture can
    // depend on the design. Without a blueprint the module's general picture is used.
    if (GUI_DeploymentBlueprint* blueprint = GUI_DeploymentBlueprint::Live())
    {
        VLT_ASSERT(blueprint->design != nullptr);
        if (module != nullptr)
        {
            icon.SetTexture(module->GetIconForDesign(blueprint->design));
        }
    }
    else if (module != nullptr)
    {
        icon.SetTexture(module->GetIcon());
    }
    const GUI_DeploymentGUI& screen = GetDeploymentGUI();
    if (Navigation().GetModeId() == MODE_DEPLOYMENT && screen.scenario != nullptr &&
        !screen.scenario->supplyLimits.empty() && module != nullptr)
    {
        const int limit = screen.scenario->GetSupplyLimit(module->name);
        const int usage =
            screen.PlayerFleet() != nullptr ? screen.PlayerFleet()->GetUsage(module->name) : 0;
        // A limit of -1 means unlimited. With a limit of 3, a usage of 3 sets the mark and a usage
        // of 2 does not. It is worked out once here, so an icon made earlier does not follow later
        // fleet changes.
        atSupplyLimit = limit != -1 && usage >= limit;
    }
    tooltip =
        std::make_unique<GUI_Tooltip>(module != nullptr ? module->guiname : std::string(), 30);
    SetName("deploymentmoduleicon");
}

// Sizes the picture from the window's current size, leaving a margin of 1 on each side, so it has
// to run again after the icon is moved or resized.
void GUI_DeployedShipModuleIcon::PlaceSprite()
{
    icon.width = static_cast<float>(width - 2);
    icon.height = static_cast<float>(height - 2);
    icon.SetPosition(GetCentreX(), GetCentreY());
}

bool GUI_DeployedShipModuleIcon::MouseInside()
{
    return IsInside(GetInput().MouseX(), GetInput().MouseY());
}

// Puts alpha, which must be 0 to 255, in the top byte above the colour: 0x55 with good set gives
// 0x5520FF20.
uint32_t GUI_DeployedShipModuleIcon::ConditionColour(int alpha, bool good)
{
    return (static_cast<uint32_t>(alpha) << 24) | (good ? 0x20FF20u : 0xFF2020u);
}

void GUI_DeployedShipModuleIcon::DrawConditionBar(int alpha)
{
    if (moduleRecord == nullptr)
    {
        return;
    }
    const float c = moduleRecord->condition;
    const float top = icon.vertices[0].y;
    const float bottom = icon.vertices[3].y;
    // The good part grows from the bottom. For an icon 40 high with its top at 0, a condition of
    // 0.75 puts the split at 10, so the good colour fills the lower 30 and the bad colour the
    // upper 10.
    const float split = bottom - c * icon.height;
    BaseSprite bar;
    bar.width = icon.width;
    bar.height = bottom - split;
    bar.SetPosition(GetCentreX(), split + bar.height / 2);
    bar.DrawBoundsFilled(ConditionColour(alpha, true));
    if (c < 1.0f)
    {
        bar.height = split - top;
        bar.SetPosition(GetCentreX(), top + bar.height / 2);
        bar.DrawBoundsFilled(ConditionColour(alpha, false));
    }
}

void GUI_DeployedShipModuleIcon::DrawBackground()
{
    PlaceSprite();
    isPopupIcon = GUI_ModulePopup::Live() != nullptr && GUI_ModulePopup::Live()->opener == this;
    if (atSupplyLimit)
    {
        icon.DrawBoundsFilled(0xFF95431Fu);
    }
    if (MouseInside() || isPopupIcon)
    {
        icon.DrawBoundsFilled(0x80FFFFFFu);
    }
    DrawConditionBar(0x55);
}

void GUI_DeployedShipModuleIcon::Draw()
{
    PlaceSprite();
    icon.Draw();
}

// Does not place the sprite itself, so it relies on an earlier drawing pass having done so, and on
// DrawBackground for a current isPopupIcon.
void GUI_DeployedShipModuleIcon::DrawOverlay()
{
    DrawConditionBar(0x20);
    icon.DrawBoundsOutline((MouseInside() || isPopupIcon) ? 0xFFFFFFFFu : 0x80FFFFFFu);
    tooltip->Draw();
}

// Nothing is cleared when the mouse leaves, so the last values stay until another icon writes them
// or ResetHover is called. Slot and index are alternatives: writing one resets the other, so
// values from two different icons are not mixed.
void GUI_DeployedShipModuleIcon::UpdateHover()
{
    if (MouseInside() || isPopupIcon)
    {
        if (placedModule != nullptr)
        {
            HoveredSlot() = placedModule;
            HoveredSlotIndex() = -1;
        }
        else if (moduleRecord != nullptr)
        {
            HoveredSlot() = nullptr;
            HoveredSlotIndex() = moduleRecord->slotIndex;
        }
    }
}

void GUI_DeployedShipModuleIcon::Update()
{
    if (MouseInside())
    {
        tooltip->CheckDelay();
        SetHandCursor();
    }
    UpdateHover();
    GUI_WindowBase::Update();
}

bool GUI_DeployedShipModuleIcon::OnClick(float x, float y)
{
    PlaceSprite();
    if (!IsInside(x, y))
    {
        return false;
    }
    GetUsageMetrics().SetFlag("depshipmodiconclick", true);
    GUI_DeploymentBlueprint* blueprint = GUI_DeploymentBlueprint::Live();
    VLT_ASSERT(blueprint != nullptr && blueprint->design != nullptr);
    if (blueprint != nullptr && blueprint->design != nullptr && module != nullptr)
    {
        OpenModulePopup(this, module, blueprint->design);
    }
    GetSoundManager().PlayGuiSound(0);
    return true;
}

bool GUI_DeployedShipModuleIcon::OnRightClick(float x, float y)
{
    // Only a campaign ship's modules have a menu.
    if (moduleRecord == nullptr || !IsInside(x, y))
    {
        return false;
    }
    CampaignIconHooks()->ModuleRightClicked(*this);
    return true;
}
