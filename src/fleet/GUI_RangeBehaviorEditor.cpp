/*
 * Builds the editor of an order that has an engagement range, with a strip for each ranged module
 * type of the ship. BuildControls collects the strips first, because their number sets the window
 * height, then lets the base make its controls and only afterwards adds the strips as child
 * windows. Draw lays the strips out again each time, so they follow the window when it moves, and
 * keeps currentRange equal to the second float slider.
 */
#include "fleet/GUI_RangeBehaviorEditor.h"

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DeployedShip.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "fleet/GUI_DeploymentDetails.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_OrdersSlider.h"
#include "fleet/GUI_WeaponRangeStrip.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"

GUI_RangeBehaviorEditor::GUI_RangeBehaviorEditor(SIM_BehaviourType& behaviour)
    : GUI_BehaviourEditor(behaviour)
{
    BuildControls();
}

void GUI_RangeBehaviorEditor::BuildControls()
{
    // The base deletes every child window, the rows with them; they are built afresh after.
    weaponRows.clear();
    // The ship is the one in the details panel; without a panel or a ship, design is null and no
    // strips are made.
    const GUI_DeploymentDetails* details = GUI_DeploymentDetails::Live();
    design = details != nullptr && details->ship != nullptr
                 ? SIM_ShipDesign::GetDesign(details->ship->design)
                 : nullptr;
    const SIM_Scenario* scenario = GetDeploymentGUI().scenario;
    const float multiplier =
        scenario != nullptr
            ? scenario->GetMultiplier(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER)
            : 1.0f;
    std::vector<std::unique_ptr<GUI_WeaponRangeStrip>> rows;
    if (design != nullptr)
    {
        for (const SIM_DesignSlot& slot : design->slots)
        {
            SIM_ShipModuleType* module = slot.moduleType;
            // Empty slots and modules without a positive max_range get no strip.
            if (module == nullptr || module->GetConfig().GetFloat("max_range", 0.0f) <= 0.0f)
            {
                continue;
            }
            bool counted = false;
            for (auto& row : rows)
            {
                // Slots with the same module type share a strip, whose count goes up by one for
                // each further slot.
                if (row->module == module)
                {
                    row->SetCount(row->count + 1);
                    counted = true;
                    break;
                }
            }
            if (!counted)
            {
                rows.push_back(std::make_unique<GUI_WeaponRangeStrip>(*module, design, multiplier));
            }
        }
    }
    // Two strips give 44 * 2 + 280 = 368 pixels.
    const float h = 44.0f * static_cast<float>(rows.size()) + 280.0f;
    const float keepLeft = static_cast<float>(rect.left);
    const float keepTop = static_cast<float>(rect.top);
    SetRect(0, 0, 400, h);
    CentreOnScreen();
    if (built_)
    {
        // Built again after the target button moved the editor aside: it stays there.
        SetRect(keepLeft, keepTop, keepLeft + 400, keepTop + h);
    }
    built_ = true;
    GUI_BehaviourEditor::BuildControls();
    for (auto& row : rows)
    {
        // The window takes ownership here, and weaponRows keeps plain pointers that are valid only
        // until the next rebuild.
        weaponRows.push_back(static_cast<GUI_WeaponRangeStrip*>(
            AddChildWindow(std::unique_ptr<GUI_WindowBase>(std::move(row)))));
    }
    LayoutRows();
    if (float2Slider != nullptr)
    {
        currentRange = float2Slider->GetValue();
    }
}

void GUI_RangeBehaviorEditor::LayoutRows()
{
    // Strips start 220 pixels down; with 280 in the height formula, 60 pixels stay free below
    // their last 44-pixel step.
    float y = static_cast<float>(rect.top + 220);
    for (GUI_WeaponRangeStrip* row : weaponRows)
    {
        row->SetRect(static_cast<float>(clientRect.left + 5), y,
                     static_cast<float>(clientRect.right - 5), y + 42);
        y += 44;
    }
}

void GUI_RangeBehaviorEditor::Draw()
{
    LayoutRows();
    DrawEditor();
    if (float2Slider != nullptr)
    {
        currentRange = float2Slider->GetValue();
    }
}

void OpenRangeBehaviorEditor(SIM_BehaviourType* type)
{
    GUI_RangeBehaviorEditor::ForgetAndCloseLive();
    if (type != nullptr)
    {
        GetWindowManager().Open<GUI_RangeBehaviorEditor>(*type);
    }
}
