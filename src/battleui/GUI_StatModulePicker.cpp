/*
 * Fills a graph filter with one icon per distinct weapon type in a fleet's designs and keeps the
 * list of those selected. Fill starts with everything selected; each click then reaches
 * OnIconToggled, which updates the list and sets changed. Types are compared by pointer, here and
 * in IsSelected.
 */
#include "battleui/GUI_StatModulePicker.h"

#include <algorithm>

#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_StatPickerIcon.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/StringTable.h"

namespace
{
const char* SizeKey(SIM_ShipClass sizeClass)
{
    switch (sizeClass)
    {
    case SIM_ShipClass::FRIGATE:
        return "GRAPHICON_FRIGATE";
    case SIM_ShipClass::FIGHTER:
        return "GRAPHICON_FIGHTER";
    // Every class other than frigate and fighter takes the cruiser text.
    default:
        return "GRAPHICON_CRUISER";
    }
}
} // namespace

void GUI_StatModulePicker::Fill(const SIM_Fleet& fleet)
{
    icons.clear();
    selection.clear();
    for (const SIM_Ship* ship : fleet.ships)
    {
        if (ship->design == nullptr)
        {
            continue;
        }
        for (const SIM_DesignSlot& slot : ship->design->slots)
        {
            const SIM_ShipModuleType* type = slot.moduleType;
            // As every icon starts selected, selection also serves as the list of types already
            // seen. Ships carrying A, then A and B, give two icons; A takes its picture from the
            // first ship's design.
            if (type == nullptr || type->category != SIM_ModuleCategory::WEAPONS ||
                std::find(selection.begin(), selection.end(), type) != selection.end())
            {
                continue;
            }
            auto icon =
                std::make_unique<GUI_StatPickerIcon>(*this, type->GetIconForDesign(ship->design),
                                                     type->guiname, GetString(SizeKey(type->size)));
            icon->moduleType = type;
            icons.push_back(std::move(icon));
            selection.push_back(type);
        }
    }
    FinishFill();
}

bool GUI_StatModulePicker::IsSelected(const SIM_ShipModuleType* type) const
{
    return std::find(selection.begin(), selection.end(), type) != selection.end();
}

void GUI_StatModulePicker::OnIconToggled(GUI_StatPickerIcon& icon)
{
    if (icon.selected)
    {
        selection.push_back(icon.moduleType);
    }
    else
    {
        // The icon has already flipped its state, so unselected means it must leave the list.
        // Selecting it again appends it, so the list need not follow icon order.
        std::erase(selection, icon.moduleType);
    }
    changed = true;
}
